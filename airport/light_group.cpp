/*
 * Files each light under its on/off group and, below that, its type, and spreads type entries
 * through the tree. insertLight takes the keys from the light's names as they are at that moment.
 * removeLight compares addresses over the whole tree instead, so it finds a light even after its
 * names have changed.
 */
#include "airport/light_group.h"

#include <algorithm>

#include "airport/light.h"
#include "airport/light_type.h"

void LightGroup::insertLight(Light& light) {
    std::unique_ptr<LightGroup>& onOff = children[light.on_off_group];
    if (!onOff)
        onOff = std::make_unique<LightGroup>();
    onOff->lights.push_back(&light);
    std::unique_ptr<LightGroup>& typed = onOff->children[light.type];
    if (!typed) {
        typed = std::make_unique<LightGroup>();
        typed->typeNode = true;
        // The node's list is still empty here, so this sets only the node's own entry.
        typed->setType(light.lightType);
    }
    typed->lights.push_back(&light);
}

void LightGroup::clear() {
    children.clear();
    lights.clear();
}

void LightGroup::setType(LightType* type) {
    lightType = type;
    for (Light* light : lights)
        light->lightType = type;
}

void LightGroup::applyType(LightType& type) {
    for (auto& [key, child] : children) {
        if (child->typeNode && key == type.name)
            child->setType(&type);
        child->applyType(type);
    }
}

void LightGroup::removeLight(const Light& light) {
    takeOut(light);
}

bool LightGroup::takeOut(const Light& light) {
    bool taken = false;
    const auto entry = std::find(lights.begin(), lights.end(), &light);
    if (entry != lights.end()) {
        lights.erase(entry);
        taken = true;
    }
    for (auto child = children.begin(); child != children.end();) {
        LightGroup& group = *child->second;
        if (group.takeOut(light)) {
            taken = true;
            // Children are pruned before their parent is tested: taking out a group's last light
            // erases the type node first, then the on/off node it leaves empty. Only groups that
            // held the light are tested.
            if (group.lights.empty() && group.children.empty()) {
                child = children.erase(child);
                continue;
            }
        }
        ++child;
    }
    return taken;
}

void LightGroup::collectTypes(std::map<QString, LightType*>& types) const {
    if (lightType)
        types[lightType->name] = lightType;
    for (const auto& child : children)
        child.second->collectTypes(types);
}

// An entry shared by several type nodes is reset once per node, with the same result each time.
void LightGroup::resetTypes() {
    if (lightType)
        lightType->reset();
    for (auto& child : children)
        child.second->resetTypes();
}
