// The airport document the airport targets are seeded from, written by the
// document's own writers, and what every target does with a document it
// read: copy, paint, save and export.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <initializer_list>
#include <memory>

#include "airport/airport.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/shape_seeds.h"

namespace fuzz_seeds {

// A path below this process's scratch folder, its folders made.
inline QString scratchPath(const QString& relative) {
    const QString path =
        QFileInfo(fuzzFile(QStringLiteral("scratch-root"), QByteArray())).absolutePath() + '/' +
        relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

inline std::unique_ptr<Spline> polyline(std::initializer_list<Point3d> points, bool closed) {
    auto spline = plainSpline(QStringLiteral("line"));
    for (const Point3d& p : points) {
        spline->addPoint(p);
    }
    spline->setClosed(closed);
    return spline;
}

inline std::unique_ptr<Shape> polylineShape(const QString& name, double x) {
    auto shape = std::make_unique<Shape>();
    shape->Name = name;
    shape->addSpline(polyline({{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}}, false));
    return shape;
}

inline std::unique_ptr<Light> light(const QString& type, const QString& group, const Point3d& at) {
    auto light = std::make_unique<Light>(QDomNode());
    light->type = type;
    light->name = type + QStringLiteral(" light");
    light->on_off_group = group;
    light->position = at;
    light->heading = Point3d(1, 0, 0);
    light->size = -3.0;
    return light;
}

// A runway with marking groups, a strip and lights, lights of the
// document, a parking, a track, a port point, a label, an object and both
// routes, about Pulkovo-like coordinates.
inline std::unique_ptr<Airport> sampleAirport() {
    auto airport = std::make_unique<Airport>();
    airport->name = QStringLiteral("sample");
    airport->setOrigin(GeoPosition(30.26, 59.8, 20.0));
    airport->kta = GeoPosition(30.27, 59.81, 21.0);

    airport->runways.push_back(std::make_unique<Runway>());
    Runway& runway = *airport->runways.back();
    runway.Name = QStringLiteral("10L/28R");
    runway.Width = 60.0;
    runway.TCH_0.local = Point3d(100, 200, 0);
    runway.TCH_1.local = Point3d(2500, 900, 0);
    runway.frameFromThresholds();
    runway.TCH_0.position = airport->localToGeo(runway.TCH_0.local);
    runway.TCH_1.position = airport->localToGeo(runway.TCH_1.local);
    runway.prop.setDefaults();
    runway.prop.addLandBrake(LandBrake(3, 22.5, 3, 150, 6, 1.5, 0, QStringLiteral("touchdown")));
    runway.strip = std::make_unique<Shape>();
    runway.strip->addSpline(polyline({{0, -50, 0}, {2500, -50, 0}, {2500, 50, 0}}, true));
    runway.lights.push_back(light(QStringLiteral("edge"), QStringLiteral("runway"), {5, 30, 0}));
    runway.addLight(*runway.lights.back());

    for (const Point3d& at : {Point3d(1, 2, 3), Point3d(40, 50, 0)}) {
        airport->lights.push_back(light(QStringLiteral("taxi"), QStringLiteral("apron"), at));
        airport->addLightToTree(*airport->lights.back());
    }
    auto parking = std::make_unique<Parking>(QStringLiteral("A320"), 40.0, 36.0);
    parking->Name = QStringLiteral("stand 1");
    parking->Position = Point3d(50, 60, 0);
    airport->parkings.push_back(std::move(parking));
    auto track = std::make_unique<Track>(*polyline({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, false));
    track->Name = QStringLiteral("A");
    airport->tracks.push_back(std::move(track));
    Matrix3d at;
    at.setTranslation(Point3d(3, 4, 0));
    airport->portPoints.push_back(
        std::make_unique<PortPoint>(at, QStringLiteral("gate"), 2.0, QColor(Qt::red)));
    airport->labels.push_back(
        std::make_unique<Label>(QStringLiteral("apron"), 5.0, QColor(Qt::blue), at));
    airport->objects.push_back(polylineShape(QStringLiteral("hangar"), 300));
    airport->airplaneRoute = polylineShape(QStringLiteral("air"), 0);
    airport->carRoute = polylineShape(QStringLiteral("car"), 5);
    return airport;
}

// The files of the sample saved at `folder`/airport.xml, inline or with
// sub-files: the main file's path.
inline QString savedSample(const QString& folder, bool separate) {
    const QString path = scratchPath(folder + QStringLiteral("/airport.xml"));
    sampleAirport()->saveXml(path, separate);
    return path;
}

// The "filename" attributes of a main file, in order.
inline QStringList namedFiles(const QByteArray& mainFile) {
    QStringList names;
    static const QRegularExpression attribute(QStringLiteral("filename=\"([^\"]+)\""));
    auto matches = attribute.globalMatch(QString::fromUtf8(mainFile));
    while (matches.hasNext()) {
        names << matches.next().captured(1);
    }
    return names;
}

// Painting needs a QGuiApplication for its fonts; one is made on first use
// (on the offscreen platform unless told otherwise).
inline void ensureGuiApplication() {
    if (QGuiApplication::instance()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// What a user does with a document just read: copies it, paints the copy,
// saves it with sub-files and exports its outlines as KML and shapefiles.
inline void useAirport(Airport& airport) {
    if (!airport.valid) {
        return;
    }
    Airport copy(airport);
    ensureGuiApplication();
    QImage image(64, 64, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        copy.paint(painter);
    }
    copy.saveXml(scratchPath(QStringLiteral("saved/airport.xml")), true);
    Shape outlines;
    copy.toShape(outlines);
    copy.saveKml(scratchPath(QStringLiteral("export/airport.kml")));
    copy.saveShapefiles(scratchPath(QStringLiteral("export/airport.shp")));
}

}  // namespace fuzz_seeds
