// The document's item lists: emptied, searched, removed from, measured and
// painted.
#include <QPainter>

#include "airport/airport.h"
#include "airport/owned_items.h"

void Airport::clearRunways() {
    clearOwned(runways);
}

void Airport::clearAirfields() {
    clearOwned(airfields);
}

void Airport::clearParkings() {
    clearOwned(parkings);
}

void Airport::clearTracks() {
    clearOwned(tracks);
}

void Airport::clearPortPoints() {
    clearOwned(portPoints);
}

void Airport::clearLabels() {
    clearOwned(labels);
}

void Airport::clearObjects() {
    clearOwned(objects);
}

void Airport::clearImages() {
    clearOwned(images);
}

Parking* Airport::findParking(const QString& name) const {
    for (const auto& parking : parkings) {
        // Equality is exact, case included, and flags are not looked at, so a parking marked
        // Removed can be returned.
        if (parking->Name == name)
            return parking.get();
    }
    return nullptr;
}

namespace {

// Deletes `shape` when `holder` is it.
bool deleteHeld(std::unique_ptr<Shape>& holder, const Shape* shape) {
    // Without the first test a null shape would match an empty holder and count as deleted.
    if (!holder || holder.get() != shape)
        return false;
    holder.reset();
    return true;
}

// Deletes `spline` when the shape holds it.
bool deleteHeld(const std::unique_ptr<Shape>& holder, const Spline* spline) {
    // An absent shape holds nothing, so the search moves on to the next holder.
    return holder && holder->deleteSpline(spline);
}

}  // namespace

bool Airport::removeShape(Shape* shape) {
    if (!shape)
        return true;
    // Only addresses are compared and the search stops at the first hit, so the freed shape is not
    // used again; the caller's pointer dangles from here on.
    if (deleteHeld(airplaneRoute, shape) || deleteHeld(carRoute, shape))
        return true;
    for (const auto& runway : runways) {
        // The runway itself stays with a null strip, and toShape then builds its markings from
        // prop instead.
        if (deleteHeld(runway->strip, shape))
            return true;
    }
    for (const auto& parking : parkings) {
        if (deleteHeld(parking->Region, shape))
            return true;
    }
    // The owner handed back is a temporary, so the shape is deleted as this statement ends.
    return takeOwned(objects, shape) != nullptr;
}

bool Airport::removeSpline(Spline* spline) {
    // Null counts as not found here, whereas removeShape reports it as done.
    if (!spline)
        return false;
    if (deleteHeld(airplaneRoute, spline) || deleteHeld(carRoute, spline))
        return true;
    for (const auto& runway : runways) {
        if (deleteHeld(runway->strip, spline))
            return true;
    }
    for (const auto& parking : parkings) {
        if (deleteHeld(parking->Region, spline))
            return true;
    }
    // A track is deleted as the Track it is, points and all.
    for (auto track = tracks.begin(); track != tracks.end(); ++track) {
        if (static_cast<Spline*>(track->get()) == spline) {
            // Erasing invalidates the iterator, so the loop must be left at once.
            tracks.erase(track);
            return true;
        }
    }
    for (const auto& object : objects) {
        // The object shape stays in the list even when its last spline goes.
        if (deleteHeld(object, spline))
            return true;
    }
    return false;
}

bool Airport::removeTrack(Track* track) {
    return takeOwned(tracks, track) != nullptr;
}

bool Airport::removeRunway(Runway* runway) {
    return takeOwned(runways, runway) != nullptr;
}

bool Airport::removeParking(Parking* parking) {
    return takeOwned(parkings, parking) != nullptr;
}

void Airport::extendBox(Point3d& min, Point3d& max) const {
    if (airplaneRoute)
        airplaneRoute->extendBox(min, max);
    if (carRoute)
        carRoute->extendBox(min, max);
    for (const auto& runway : runways)
        runway->extendBoundingBox(min, max);
    // The :: is needed because the member of the same name hides the free function that takes a
    // point.
    for (const auto& parking : parkings)
        ::extendBox(parking->Position, min, max);
    for (const auto& light : lights)
        ::extendBox(light->position, min, max);
}

void Airport::paint(QPainter& painter) {
    // Later items cover earlier ones, so this order puts the routes at the bottom and the parkings
    // on top.
    if (airplaneRoute)
        airplaneRoute->draw(painter);
    if (carRoute)
        carRoute->draw(painter);
    for (const auto& runway : runways)
        runway->draw(painter);
    for (const auto& light : lights)
        light->paint(painter);
    for (const auto& track : tracks)
        track->draw(painter, 0.0);
    for (const auto& point : portPoints)
        point->paint(painter);
    for (const auto& object : objects)
        object->draw(painter);
    for (const auto& parking : parkings)
        parking->draw(painter);
}
