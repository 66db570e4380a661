// The multi-material: numbered slots, each holding a sub-material (or none)
// under a slot name. Faces choose a slot by their material identifier.
#pragma once

#include "host/scene/mtl.h"

class MultiMtl : public Mtl {
  public:
    explicit MultiMtl(Text name = {}) : Mtl(std::move(name)) {}
    Class_ID ClassID() const override { return multiMtlClassID; }

    // Grows or shrinks the slot list to n (a negative n gives none); new
    // slots are empty and unnamed.
    void SetNumSubMtls(int n);
    // Puts `material` (or null) into slot i under `slotName`. Outside the
    // slots, or when `material` contains this multi-material, nothing changes.
    void SetSubMtlAndName(int i, Mtl* material, TextView slotName);
    // The name of slot i; empty for an unnamed slot or outside the slots.
    Text GetSubMtlSlotName(int i) const;

  private:
    std::vector<Text> slotNames_;
};

// A new multi-material without a name and without slots.
std::shared_ptr<MultiMtl> NewDefaultMultiMtl();
