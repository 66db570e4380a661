// The standard material: one texture slot per purpose, in the order of
// StdMapSlot (the diffuse map is slot 1).
#pragma once

#include <array>

#include "host/math/color.h"
#include "host/scene/mtl.h"
#include "host/scene/time_value.h"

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

    // The diffuse colour (mid grey in a new material). The scene holds no
    // animation: the colour is the same at every time, and `t` is noted.
    void SetDiffuse(Color c, TimeValue t);
    Color GetDiffuse(TimeValue t) const;
    // Whether texture slot i (a StdMapSlot) is used when rendering; every
    // slot starts switched off. Slots outside the range are ignored (false).
    void EnableMap(int i, bool onoff);
    bool MapEnabled(int i) const;

  private:
    Color diffuse_{0.5f, 0.5f, 0.5f};
    std::array<bool, STD_MAP_SLOT_COUNT> mapEnabled_{};
};

// A new standard material without a name, its texture slots empty.
std::shared_ptr<StdMat> NewDefaultStdMat();
