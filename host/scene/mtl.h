// Materials and textures. Both are material bases: a name, texture slots
// (sub-textures) and interfaces offered by identifier; a material may also
// have sub-materials. Nodes and parent materials share them through
// std::shared_ptr, so a material lives as long as anything holds it. Make
// them with std::make_shared or a New... factory: the setters below take a
// plain pointer and share the owner the material already has.
#pragma once

#include <memory>
#include <vector>

#include "host/scene/base_interface.h"
#include "host/scene/class_id.h"
#include "host/scene/reference_target.h"
#include "host/text/host_text.h"

class Texmap;

class MtlBase : public ReferenceTarget, public std::enable_shared_from_this<MtlBase> {
  public:
    explicit MtlBase(Text name = {}) : name_(std::move(name)) {}

    virtual SClass_ID SuperClassID() const = 0;
    virtual Class_ID ClassID() const = 0;

    const TextChar* GetName() const { return name_.c_str(); }
    void SetName(TextView name) { name_ = Text(name); }

    // The class's texture slots, each empty or holding one texture.
    int NumSubTexmaps() const { return static_cast<int>(subTexmaps_.size()); }
    // The texture in slot i; null for an empty slot or outside 0 .. NumSubTexmaps() - 1.
    Texmap* GetSubTexmap(int i) const;
    // Puts `map` (or null) into slot i. Outside the slots, or when `map`
    // contains this material base (a loop), nothing changes.
    void SetSubTexmap(int i, Texmap* map);

    // The interface of that identifier, or null when this class offers none.
    virtual BaseInterface* GetInterface(Interface_ID) { return nullptr; }

    // True when `other` is this material base or is reachable from it through
    // sub-textures and sub-materials.
    bool contains(const MtlBase* other) const;

  protected:
    // Sets the number of texture slots; new slots are empty.
    void setNumSubTexmaps(int n);
    virtual bool subMaterialsContain(const MtlBase*) const { return false; }

  private:
    Text name_;
    std::vector<std::shared_ptr<Texmap>> subTexmaps_;
};

class Texmap : public MtlBase {
  public:
    using MtlBase::MtlBase;
    SClass_ID SuperClassID() const override { return TEXMAP_SUPER_CLASS; }
};

class Mtl : public MtlBase {
  public:
    using MtlBase::MtlBase;
    SClass_ID SuperClassID() const override { return MATERIAL_SUPER_CLASS; }

    // The class's sub-material slots, each empty or holding one material.
    int NumSubMtls() const { return static_cast<int>(subMtls_.size()); }
    // The material in slot i; null for an empty slot or outside 0 .. NumSubMtls() - 1.
    Mtl* GetSubMtl(int i) const;
    // Puts `material` (or null) into slot i. Outside the slots, or when
    // `material` contains this one (a loop), nothing changes.
    void SetSubMtl(int i, Mtl* material);

  protected:
    // Sets the number of sub-material slots; new slots are empty.
    void setNumSubMtls(int n);
    bool subMaterialsContain(const MtlBase* other) const override;

  private:
    std::vector<std::shared_ptr<Mtl>> subMtls_;
};

// The shared owner of a material or texture (null for null). The material
// must have been made by std::make_shared or a New... factory.
template <class T>
std::shared_ptr<T> sharedMtl(T* material) {
    if (!material)
        return nullptr;
    return std::static_pointer_cast<T>(material->shared_from_this());
}
