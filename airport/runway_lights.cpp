// Runways: their own lights, kept in runway-local coordinates.
#include "airport/owned_items.h"
#include "airport/runway.h"

void Runway::addLight(Light& light) {
    lightTree.insertLight(light);
}

std::unique_ptr<Light> Runway::detachLight(const Light* light) {
    if (!light)
        return nullptr;
    // Runs before the light is looked up in the list, while the caller's pointer still refers to a
    // living light.
    lightTree.removeLight(*light);
    std::unique_ptr<Light> detached = takeOwned(lights, light);
    if (!detached)
        return nullptr;
    // The light's own frame comes first and the runway's second, taking it from runway-local to
    // airport coordinates.
    detached->setFrame(detached->frame() * frame);
    return detached;
}

bool Runway::deleteLight(const Light* light) {
    const auto found = findOwned(lights, light);
    if (found == lights.end())
        return false;
    // Must precede the erase, which destroys the light.
    lightTree.removeLight(*light);
    lights.erase(found);
    return true;
}

void Runway::deleteLights() {
    lightTree.clear();
    lights.clear();
}
