// Outlines and tile grids of a georeferenced image, in its world coordinates.
#include <QColor>

#include "geodesy/rasters/geo_image.h"
#include "geometry/shape/shape.h"

namespace {

// The spline every outline starts from; its knots are corner knots at z = 0
// compared in x and y only, and a knot on the one before it is merged into it
// (the edges of a region outline meet at shared corners).
Spline plainSpline() {
    return Spline(QStringLiteral("Spline"), -1.0, QColor(Qt::black), QColor(Qt::gray));
}

void addFlatKnot(Spline& spline, double x, double y) {
    spline.insertKnot(Knot(Point3d(x, y, 0.0), 0.0, Flag::ComparedFlat));
}

// place(s) for s = start, start + step, ... while `inRange(s)`,
// the step accumulated by addition. At most pieces + 1 calls, so an edge
// without extent (a zero step never leaves the range) gives one knot at most.
template <class InRange, class Place>
void addEdgeKnots(double start, double step, int pieces, InRange inRange, Place place) {
    double s = start;
    for (int i = 0; i <= pieces && inRange(s); ++i, s += step) {
        place(s);
        if (step == 0.0) {
            break;
        }
    }
}

}  // namespace

Spline GeoImage::outline(double insetX, double insetY) const {
    Spline spline = plainSpline();
    spline.Name = name;
    const double west = ulx + insetX * dx;
    const double east = ulx + (double(width) - 1 - insetX) * dx;
    const double north = uly + insetY * dy;
    const double south = uly + (double(height) - 1 - insetY) * dy;
    addFlatKnot(spline, west, north);
    addFlatKnot(spline, east, north);
    addFlatKnot(spline, east, south);
    addFlatKnot(spline, west, south);
    spline.setClosed(true);
    return spline;
}

Spline GeoImage::innerOutline() const {
    const double inset = (double(overlap) - 1) / 2.0;
    return outline(inset, inset);
}

Spline GeoImage::edgeOutline() const {
    return outline(-0.5, -0.5);
}

Spline GeoImage::regionOutline(int columns, int rows) {
    regionColumns = columns = std::max(columns, 1);
    regionRows = rows = std::max(rows, 1);
    Spline spline = plainSpline();
    spline.Name = name + QStringLiteral("_region");
    const double f = (double(width) - 1) * dx;
    const double e = (double(height) - 1) * dy;
    addEdgeKnots(
        0.0, f / columns, columns, [f](double s) { return s < f; },
        [&](double s) { addFlatKnot(spline, ulx + s, uly); });
    addEdgeKnots(
        0.0, e / rows, rows, [e](double s) { return s > e; },
        [&](double s) { addFlatKnot(spline, ulx + f, uly + s); });
    addEdgeKnots(
        f, -f / columns, columns, [](double g) { return g >= 0; },
        [&](double g) { addFlatKnot(spline, ulx + g, uly + e); });
    addEdgeKnots(
        e, -e / rows, rows, [](double g) { return g <= 0; },
        [&](double g) { addFlatKnot(spline, ulx, uly + g); });
    spline.setClosed(true);
    return spline;
}

std::unique_ptr<Shape> GeoImage::tileGridShape(int tileSize, bool allLines) const {
    auto shape = std::make_unique<Shape>();
    if (tileSize < 1) {
        return shape;
    }
    const int columns = width / tileSize + 1;
    const int rows = height / tileSize + 1;
    // One line through the first pixel centres of the tiles (i, j) for j from
    // 0 to `across`, or (j, i) when `vertical` is false.
    auto addLine = [&](int i, int across, bool vertical) {
        Spline line = plainSpline();
        line.line_color = QColor(Qt::blue);
        for (int j = 0; j <= across; ++j) {
            const GeoImage t =
                vertical ? tile(i, j, tileSize, overlap) : tile(j, i, tileSize, overlap);
            addFlatKnot(line, t.ulx, t.uly);
        }
        if (line.count() > 1) {
            shape->addSpline(std::make_unique<Spline>(line));
        }
    };
    for (int i = 0; i <= columns; ++i) {
        if (allLines || i == 0 || i == columns) {
            addLine(i, rows, true);
        }
    }
    for (int i = 0; i <= rows; ++i) {
        if (allLines || i == 0 || i == rows) {
            addLine(i, columns, false);
        }
    }
    return shape;
}
