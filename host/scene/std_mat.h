// The standard material: one texture slot per purpose, in the order of
// StdMapSlot (the diffuse map is slot 1).
#pragma once

#include "host/scene/mtl.h"

enum StdMapSlot {
    AMBIENT_MAP,
    DIFFUSE_MAP,
    SPECULAR_MAP,
    GLOSSINESS_MAP,
    SPECULAR_LEVEL_MAP,
    SELF_ILLUMINATION_MAP,
    OPACITY_MAP,
    FILTER_COLOR_MAP,
    BUMP_MAP,
    REFLECTION_MAP,
    REFRACTION_MAP,
    DISPLACEMENT_MAP,
    STD_MAP_SLOT_COUNT
};

class StdMat : public Mtl {
  public:
    explicit StdMat(Text name = {}) : Mtl(std::move(name)) { setNumSubTexmaps(STD_MAP_SLOT_COUNT); }
    Class_ID ClassID() const override { return stdMtlClassID; }
};

// A new standard material without a name, its texture slots empty.
std::shared_ptr<StdMat> NewDefaultStdMat();
