// Runways: their own lights, kept in runway-local coordinates.
#include <algorithm>

#include "airport/runway.h"

void Runway::addLight(Light& light) {
    lightTree.insertLight(light);
}

namespace {

std::vector<std::unique_ptr<Light>>::iterator find(std::vector<std::unique_ptr<Light>>& lights,
                                                   const Light* light) {
    return std::find_if(lights.begin(), lights.end(),
                        [light](const std::unique_ptr<Light>& l) { return l.get() == light; });
}

}  // namespace

std::unique_ptr<Light> Runway::detachLight(const Light* light) {
    if (!light)
        return nullptr;
    lightTree.removeLight(*light);
    const auto found = find(lights, light);
    if (found == lights.end())
        return nullptr;
    std::unique_ptr<Light> detached = std::move(*found);
    lights.erase(found);
    detached->setFrame(detached->frame() * frame);
    return detached;
}

bool Runway::deleteLight(const Light* light) {
    const auto found = find(lights, light);
    if (found == lights.end())
        return false;
    lightTree.removeLight(*light);
    lights.erase(found);
    return true;
}

void Runway::deleteLights() {
    lightTree.children.clear();
    lightTree.lights.clear();
    lights.clear();
}
