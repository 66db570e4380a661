#include "airport/light.h"

#include <QColor>
#include <cmath>

#include "airport/light_type.h"

namespace {
// A heading this close to vertical has no usable horizontal side direction.
constexpr double kNearVertical = 0.001;
}  // namespace

Light::Light(const QDomNode& node) {
    readXml(node);
}

Light::Light(const Point3d& p0, const Point3d& p1, const Point3d& p2, const QString& type,
             const QString& onOffGroup, double size)
    : type(type), on_off_group(onOffGroup), size(size) {
    const Point3d a = p1 - p0;
    const Point3d b = p2 - p0;
    const Point3d c = p1 - p2;
    // Unnormalised, so the corner nearest to a right angle, weighted by the
    // lengths of its edges, has the smallest value.
    const double d0 = std::abs(a.dot(b));
    const double d1 = std::abs(a.dot(c));
    const double d2 = std::abs(b.dot(c));
    if (d1 > d0 && d0 < d2) {
        position = p0;
        heading = normalize(a.length() > b.length() ? a : b);
    } else if (d1 < d0 && d1 < d2) {
        position = p1;
        heading = normalize(a.length() > c.length() ? p0 - p1 : p2 - p1);
    } else {
        position = p2;
        heading = normalize(b.length() > c.length() ? p0 - p2 : p1 - p2);
    }
}

QColor Light::color() const {
    return lightType ? lightType->front : QColor(Qt::black);
}

Matrix3d Light::frame() const {
    Matrix3d m;
    m.Row0 = normalize(heading);
    Point3d side = Point3d(0, 0, 1).cross(m.Row0);
    if (side.length() < kNearVertical)
        side = Point3d(1, 0, 0).cross(m.Row0);
    m.Row1 = normalize(side);
    m.Row2 = normalize(m.Row1.cross(m.Row0));
    m.Row3 = position;
    return m;
}

void Light::setFrame(const Matrix3d& m) {
    position = m.Row3;
    heading = m.Row0;
}
