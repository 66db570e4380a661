/*
 * Keeps a multi-material's slot names in step with its inherited sub-material slots, both reached
 * by one index.
 */
#include "host/scene/multi_mtl.h"

void MultiMtl::SetNumSubMtls(int n) {
    setNumSubMtls(n);
    // Sized from the count now in force, as a negative n would become a huge size_t.
    slotNames_.resize(static_cast<size_t>(NumSubMtls()));
}

void MultiMtl::SetSubMtlAndName(int i, Mtl* material, TextView slotName) {
    if (i < 0 || i >= NumSubMtls() || (material && material->contains(this)))
        return;
    SetSubMtl(i, material);
    slotNames_[static_cast<size_t>(i)] = Text(slotName);
}

Text MultiMtl::GetSubMtlSlotName(int i) const {
    return i >= 0 && i < NumSubMtls() ? slotNames_[static_cast<size_t>(i)] : Text();
}

std::shared_ptr<MultiMtl> NewDefaultMultiMtl() {
    return std::make_shared<MultiMtl>();
}
