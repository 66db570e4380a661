// Runways: the record and the relation between its frame and its thresholds.
#include "airport/runway.h"

#include "airport/airport.h"

Runway::Runway() {
    TCH_0.Name = QStringLiteral("01");
    TCH_1.Name = QStringLiteral("02");
}

Runway::Runway(const QDomNode& node, const QString& folder, QStringList* problems) : Runway() {
    readXml(node.toElement(), folder, problems);
}

Runway::Runway(const Runway& other)
    : CustomFlag(),
      frame(other.frame),
      Name(other.Name),
      Width(other.Width),
      safe_width(other.safe_width),
      Length(other.Length),
      profile(other.profile),
      strip(other.strip ? std::make_unique<Shape>(*other.strip) : nullptr),
      prop(other.prop) {
    // The threshold copy constructor starts a new item's flags; the runway's
    // copy keeps them.
    TCH_0 = other.TCH_0;
    TCH_1 = other.TCH_1;
    // The other runway's tree lists that runway's lights, so this one is filled from the new
    // copies. Each copy is stored first and then filed through the list, and its address stays the
    // same when the vector grows.
    for (const auto& light : other.lights) {
        lights.push_back(std::make_unique<Light>(*light));
        addLight(*lights.back());
    }
}

Runway::~Runway() {
    clear();
}

void Runway::setDefaults() {
    Length = 3000.0;
    Width = 40.0;
    safe_width = 20.0;
    TCH_0.Name = QStringLiteral("01");
    TCH_1.Name = QStringLiteral("02");
    Name = QStringLiteral("Runway");
    strip.reset();
    resetSurface();
}

void Runway::clear() {
    strip.reset();
    deleteLights();
    resetSurface();
}

void Runway::resetSurface() {
    surface.clear();
    surfaceValid = false;
}

void Runway::placeThresholds() {
    // Normalized so that a scaled X axis does not stretch the distance: from origin (100, 200)
    // along (0.6, 0.8) with Length 1000, TCH_1 lands at (700, 1000).
    const Point3d d = frame.Row0.normalized();
    TCH_0.direction = d;
    TCH_1.direction = -d;
    // Row3.z is not a height: each threshold stands at its own altitude.
    const Point3d& origin = frame.Row3;
    TCH_0.local = Point3d(origin.x, origin.y, TCH_0.position.altitude);
    TCH_1.local =
        Point3d(origin.x + Length * d.x, origin.y + Length * d.y, TCH_1.position.altitude);
}

void Runway::setFrame(const Matrix3d& m) {
    frame = m;
    placeThresholds();
}

void Runway::updateThresholds(const Airport* airport) {
    if (!airport || !airport->valid)
        return;
    // Must come first, since the geographic positions below are computed from the local ones. A
    // Fixed runway gets its local positions and directions refreshed as well.
    placeThresholds();
    if (hasFlag(Flag::Fixed))
        return;
    TCH_0.position = airport->localToGeo(TCH_0.local);
    TCH_1.position = airport->localToGeo(TCH_1.local);
}

void Runway::frameFromThresholds() {
    // The height difference is left out, which keeps Length horizontal and the X axis level:
    // thresholds at (0, 0) and (300, 400) give Length 500 and X axis (0.6, 0.8, 0), with (-0.8,
    // 0.6, 0) to the left.
    const Point3d along(TCH_1.local.x - TCH_0.local.x, TCH_1.local.y - TCH_0.local.y, 0.0);
    // Has to be set before setFrame, which places TCH_1 by the stored Length.
    Length = along.length();
    const Point3d x = along.normalized();
    const Point3d z(0.0, 0.0, 1.0);
    setFrame(Matrix3d(x, z.cross(x).normalized(), z, TCH_0.local));
}
