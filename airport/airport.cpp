/*
 * Empties the document in one fixed order, ranks its category letter and makes the guarded copies
 * of shapes and splines that other parts build on.
 */
#include "airport/airport.h"

#include "geometry/spline/spline.h"

Airport::~Airport() {
    clear();
}

void Airport::clear() {
    name.clear();
    aip.clear();
    country.clear();
    category.clear();
    filePath.clear();
    kta = GeoPosition(0.0, 0.0, 0.0);
    // Runways go before the lights: clearLights frees the light types, and by then no runway light
    // is left pointing at one.
    clearRunways();
    clearLights();
    clearParkings();
    clearTracks();
    clearObjects();
    clearPortPoints();
    clearLabels();
    clearAirfields();
    clearImages();
    airplaneRoute.reset();
    carRoute.reset();
    lightTree.clear();
    valid = false;
}

int Airport::categoryIndex() const {
    // The six capitals as text: comparing with single 8-bit bytes would read
    // them as UTF-8 and never match.
    static const QChar letters[] = {QChar(0x0410), QChar(0x0411), QChar(0x0412),
                                    QChar(0x0413), QChar(0x0414), QChar(0x0415)};
    for (int i = 0; i < 6; ++i) {
        // The letter 0x0412 matches at i = 2 and gives 3.
        if (category == QString(letters[i]))
            return i + 1;
    }
    return 0;
}

std::unique_ptr<Shape> newShape(const Shape* shape) {
    return shape ? std::make_unique<Shape>(*shape) : std::make_unique<Shape>();
}

void addSplineCopy(Shape& shape, const Spline& spline) {
    if (spline.count() > 1)
        shape.addSpline(std::make_unique<Spline>(spline));
}
