// Interfaces that scene things offer by identifier, beside their class: a
// caller asks for an identifier and gets the interface, or null when the
// thing does not offer it.
#pragma once

#include <cstdint>

class Interface_ID {
  public:
    constexpr Interface_ID(std::uint32_t a, std::uint32_t b) : a_(a), b_(b) {}
    constexpr std::uint32_t PartA() const { return a_; }
    constexpr std::uint32_t PartB() const { return b_; }
    constexpr bool operator==(const Interface_ID& other) const {
        return a_ == other.a_ && b_ == other.b_;
    }
    constexpr bool operator!=(const Interface_ID& other) const { return !(*this == other); }

  private:
    std::uint32_t a_;
    std::uint32_t b_;
};

class BaseInterface {
  public:
    virtual ~BaseInterface() = default;
    virtual Interface_ID GetID() const = 0;
};
