// LightGroup: a node of a light tree. An owner of lights (the airport
// document, each runway) keeps a root group whose children are keyed by
// on/off group name; each of those has children keyed by light type name,
// which carry the type entry. A light stands in the list of its on/off node
// and of its type node; the root's own list stays empty.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

class Light;
class LightType;

class LightGroup {
  public:
    // Owned child groups, iterated in QString order (UTF-16 code units).
    std::map<QString, std::unique_ptr<LightGroup>> children;
    // The type of a type node; none for the root and the on/off nodes. Not
    // owned: the document's light-type table owns it.
    LightType* lightType = nullptr;
    std::vector<Light*> lights;  // not owned

    LightGroup() = default;
    LightGroup(const LightGroup&) = delete;
    LightGroup& operator=(const LightGroup&) = delete;

    // Discards every group below this one and empties its own list.
    void clear();
    // True for a node keyed by a light type name (made by insertLight).
    bool isTypeNode() const { return typeNode; }

    // Files `light` under this root: in the child keyed by its on_off_group
    // (made empty when absent) and in that node's child keyed by its type
    // (made when absent and given the light's type entry by setType; an
    // existing node keeps its type).
    void insertLight(Light& light);
    // The group's type becomes `type`, and so does that of every light in its
    // list.
    void setType(LightType* type);
    // setType(&type) for every type node below this group, at any depth, keyed
    // by the type's name. On/off nodes of that name are left alone.
    void applyType(LightType& type);
    // Takes the first entry referring to `light` out of this group and of
    // every group below it, and drops the child groups this leaves without
    // lights and children, so no node is left holding the type entry of a
    // type nothing uses any more.
    void removeLight(const Light& light);
    // Enters the type of this group and of every group below it into `types`
    // under the type's name (replacing an entry of that name). Groups without
    // a type are skipped.
    void collectTypes(std::map<QString, LightType*>& types) const;
    // Resets (LightType::reset) the type of this group and of every group
    // below it; groups without a type are skipped.
    void resetTypes();

  private:
    bool typeNode = false;

    // removeLight's walk; true when it took an entry out here or below.
    bool takeOut(const Light& light);
};
