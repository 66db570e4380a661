/*
 * Keeps one diffuse colour and a switch per map slot; the colour calls report their time, which
 * does not affect the result.
 */
#include "host/scene/std_mat.h"

#include "host/scene/interface.h"

void StdMat::SetDiffuse(Color c, TimeValue t) {
    GetCOREInterface()->noteTime(t);
    diffuse_ = c;
}

Color StdMat::GetDiffuse(TimeValue t) const {
    GetCOREInterface()->noteTime(t);
    return diffuse_;
}

void StdMat::EnableMap(int i, bool onoff) {
    // Checked before the cast, which would turn a negative i into a huge index.
    if (i >= 0 && i < STD_MAP_SLOT_COUNT)
        mapEnabled_[static_cast<size_t>(i)] = onoff;
}

bool StdMat::MapEnabled(int i) const {
    return i >= 0 && i < STD_MAP_SLOT_COUNT && mapEnabled_[static_cast<size_t>(i)];
}

std::shared_ptr<StdMat> NewDefaultStdMat() {
    return std::make_shared<StdMat>();
}
