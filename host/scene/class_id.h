// Object classes of the scene: a super class (what kind of thing an object is)
// and a class identifier (which class within that kind).
#pragma once

#include <cstdint>

using SClass_ID = std::uint32_t;

// Super classes the primitives tell apart.
constexpr SClass_ID GEOMETRIC_SUPER_CLASS = 0x10;
constexpr SClass_ID CAMERA_SUPER_CLASS = 0x20;
constexpr SClass_ID SHAPE_SUPER_CLASS = 0x40;
constexpr SClass_ID MATERIAL_SUPER_CLASS = 0xC00;
constexpr SClass_ID TEXMAP_SUPER_CLASS = 0xC10;

class Class_ID {
  public:
    constexpr Class_ID(std::uint32_t a, std::uint32_t b) : a_(a), b_(b) {}
    constexpr std::uint32_t PartA() const { return a_; }
    constexpr std::uint32_t PartB() const { return b_; }
    constexpr bool operator==(const Class_ID& other) const {
        return a_ == other.a_ && b_ == other.b_;
    }
    constexpr bool operator!=(const Class_ID& other) const { return !(*this == other); }

  private:
    std::uint32_t a_;
    std::uint32_t b_;
};

// The editable triangle mesh, the class every mesh primitive converts to.
constexpr Class_ID triObjectClassID(9, 0);
constexpr Class_ID polyObjectClassID(0x4B500001, 0);
constexpr Class_ID splineShapeClassID(0x4B500002, 0);
constexpr Class_ID boxObjectClassID(0x4B500003, 0);
constexpr Class_ID circleShapeClassID(0x4B500004, 0);
constexpr Class_ID cameraObjectClassID(0x4B500005, 0);

// Materials and textures.
constexpr Class_ID multiMtlClassID(0x200, 0);
constexpr Class_ID bitmapTexClassID(0x240, 0);
constexpr Class_ID stdMtlClassID(0x4B500010, 0);
// The shader material, whose effect names its own bitmaps and effect file.
constexpr Class_ID dxShaderMaterialClassID(0x0EF12512, 0x11351ED1);
