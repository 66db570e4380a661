// The document's lights, its light tree and the binding of lights to the
// light-type table.
#include "airport/airport.h"
#include "airport/owned_items.h"

// Keeps the lights, the trees that index them and the named light types in step. A light only
// points at its type, which lightTypes owns, so clearing nulls the runway lights' pointers before
// the types go, and binding sets the pointers before the trees are given the types.
void Airport::clearLights() {
    lightTree.clear();
    for (const auto& runway : runways) {
        runway->lightTree.clear();
        // Their types are deleted below; painting reads a light's type.
        for (const auto& light : runway->lights)
            light->lightType = nullptr;
    }
    clearOwned(lights);
    lightTypes.clear();
}

void Airport::addLightToTree(Light& light) {
    lightTree.insertLight(light);
}

void Airport::rebuildLightTree() {
    lightTree.clear();
    for (const auto& light : lights)
        addLightToTree(*light);
}

std::unique_ptr<Light> Airport::takeLight(const Light* light) {
    if (!light)
        return nullptr;
    lightTree.removeLight(*light);
    if (std::unique_ptr<Light> own = takeOwned(lights, light))
        return own;
    for (const auto& runway : runways) {
        if (std::unique_ptr<Light> detached = runway->detachLight(light))
            return detached;
    }
    return nullptr;
}

bool Airport::removeLight(Light* light) {
    // The caller holds the light on as its owner.
    return takeLight(light).release() != nullptr;
}

bool Airport::deleteLight(Light* light) {
    // The temporary unique_ptr destroys the light at the end of this statement; false means it was
    // null or not found.
    return takeLight(light) != nullptr;
}

LightType& Airport::lightTypeNamed(const QString& name) {
    // operator[] adds an empty entry for a new name, filled below. A repeated name gets the same
    // LightType, so lights can share its address.
    std::unique_ptr<LightType>& entry = lightTypes[name];
    if (!entry)
        entry = std::make_unique<LightType>(name);
    return *entry;
}

void Airport::bindLightTypes() {
    for (const auto& light : lights)
        light->lightType = &lightTypeNamed(light->type);
    for (const auto& runway : runways) {
        for (const auto& light : runway->lights)
            light->lightType = &lightTypeNamed(light->type);
    }
    // Runs after both loops above, since lightTypeNamed may add types there that the trees need
    // too.
    for (const auto& entry : lightTypes) {
        lightTree.applyType(*entry.second);
        for (const auto& runway : runways)
            runway->lightTree.applyType(*entry.second);
    }
}
