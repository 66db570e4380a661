// The base of materials. Nodes share materials, so a material lives as long
// as a node or a script value holds it.
#pragma once

#include <memory>

#include "host/text/host_text.h"

class Mtl : public std::enable_shared_from_this<Mtl> {
  public:
    explicit Mtl(Text name = {}) : name(std::move(name)) {}
    virtual ~Mtl() = default;
    Mtl(const Mtl&) = delete;
    Mtl& operator=(const Mtl&) = delete;

    Text name;
};
