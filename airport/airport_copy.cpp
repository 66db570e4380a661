// The document's deep copy.
#include "airport/airport.h"
#include "airport/owned_items.h"

Airport::Airport(const Airport& other)
    : valid(other.valid),
      origin(other.origin),
      kta(other.kta),
      ktaLocal(other.ktaLocal),
      name(other.name),
      aip(other.aip),
      country(other.country),
      category(other.category),
      filePath(other.filePath) {
    copyKept(other.runways, runways);
    copyKept(other.airfields, airfields);
    copyKept(other.lights, lights);
    copyKept(other.parkings, parkings);
    copyKept(other.tracks, tracks);
    copyKept(other.portPoints, portPoints);
    copyKept(other.labels, labels);
    copyKept(other.objects, objects);
    copyKept(other.images, images);
    if (other.airplaneRoute)
        airplaneRoute = newShape(other.airplaneRoute.get());
    if (other.carRoute)
        carRoute = newShape(other.carRoute.get());
    // The copied lights, and the runways' copied lights and trees, still
    // refer to the source's types, which may go before the copy does: they
    // are bound to copies of them. The settings come along, so a copy saved
    // writes the light-types file it was read with.
    for (const auto& entry : other.lightTypes)
        lightTypes[entry.first] = std::make_unique<LightType>(*entry.second);
    bindLightTypes();
    for (const auto& light : lights)
        addLightToTree(*light);
}
