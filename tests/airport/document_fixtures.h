// Airport documents the contents and light-types tests fill by hand, the
// way the XML reader fills them.
#pragma once

#include <QDomNode>
#include <QString>
#include <memory>

#include "airport/airport.h"

namespace airport_test {

// A light of `type` in on/off group `group` at `at`, heading along x, with
// no type entry yet (loadLightTypes binds it), three pixels wide.
inline std::unique_ptr<Light> newLight(const QString& type, const QString& group,
                                       const Point3d& at) {
    auto light = std::make_unique<Light>(QDomNode());
    light->type = type;
    light->on_off_group = group;
    light->position = at;
    light->heading = Point3d(1.0, 0.0, 0.0);
    light->size = -3.0;  // three pixels in any view
    return light;
}

// Appends the light to the document's list and tree.
inline Light& addLight(Airport& airport, const QString& type, const Point3d& at = Point3d()) {
    airport.lights.push_back(newLight(type, QStringLiteral("apron"), at));
    airport.addLightToTree(*airport.lights.back());
    return *airport.lights.back();
}

// Appends the light to the runway's list and tree.
inline Light& addLight(Runway& runway, const QString& type, const Point3d& at = Point3d()) {
    runway.lights.push_back(newLight(type, QStringLiteral("runway"), at));
    runway.addLight(*runway.lights.back());
    return *runway.lights.back();
}

// A runway of the document from (100, 200) to (1300, 1800): X = (0.6, 0.8),
// Y = (-0.8, 0.6), 2000 m long.
inline Runway& addSlantedRunway(Airport& airport) {
    airport.runways.push_back(std::make_unique<Runway>());
    Runway& runway = *airport.runways.back();
    runway.TCH_0.local = Point3d(100.0, 200.0, 0.0);
    runway.TCH_1.local = Point3d(1300.0, 1800.0, 0.0);
    runway.frameFromThresholds();
    return runway;
}

// Every type node below `group`, at any depth, with its key.
template <class Visit>
void forEachTypeNode(const LightGroup& group, const Visit& visit) {
    for (const auto& child : group.children) {
        if (child.second->isTypeNode())
            visit(child.first, *child.second);
        forEachTypeNode(*child.second, visit);
    }
}

}  // namespace airport_test
