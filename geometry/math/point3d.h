// Point3d: the library's double-precision point and vector (x, y, z), copied
// by value; also the row type of Matrix3d.
#pragma once

#include <cmath>

class QDomDocument;
class QDomElement;
class QDomNode;
class QString;

struct Point3d {
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Point3d() = default;
    // Ints and floats widen to double exactly, so one constructor serves all three.
    constexpr Point3d(double x, double y, double z) : x(x), y(y), z(z) {}

    // Euclidean length; with `flat` only x and y count.
    // Inline: measuring is the innermost step of lengths, flattening and fits.
    double length(bool flat = false) const {
        return flat ? std::sqrt(x * x + y * y) : std::sqrt(x * x + y * y + z * z);
    }
    Point3d operator+(const Point3d& p) const { return {x + p.x, y + p.y, z + p.z}; }
    Point3d operator-(const Point3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    Point3d operator-() const { return {-x, -y, -z}; }
    Point3d operator*(double f) const { return {x * f, y * f, z * f}; }
    Point3d operator/(double f) const { return {x / f, y / f, z / f}; }
    Point3d& operator+=(const Point3d& p);
    Point3d& operator/=(double f);
    // Component-wise product.
    Point3d multiply(const Point3d& p) const { return {x * p.x, y * p.y, z * p.z}; }
    double dot(const Point3d& p) const { return x * p.x + y * p.y + z * p.z; }
    Point3d cross(const Point3d& p) const {
        return {y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x};
    }
    // Component i: 0 x, 1 y, 2 z.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // The unit vector; the zero vector when the length is below 1e-10, so
    // callers never divide by a vanishing length. The first builds also give
    // zero above a length of 1e13; the later builds have no upper bound and
    // give zero for a length that is not finite instead.
    Point3d normalized() const;
    // Makes this its own unit vector, as normalized(); returns it.
    Point3d& normalize();
    // Equal when every axis differs by less than 1e-6 taken in single precision
    // (9.999999974752427e-7), the tolerance of coincident points.
    bool operator==(const Point3d& p) const;
    bool operator!=(const Point3d& p) const { return !(*this == p); }
    // Equal when |dx| and |dy| are below `tolerance` and, unless `flat`, |dz|
    // too; the later builds (G3-G4) compare the Euclidean distance (in x and
    // y with `flat`) with the tolerance instead.
    bool equalsWithin(const Point3d& p, double tolerance, bool flat = false) const;
    // Compass angle of the XY direction in radians: 0 along +Y (north), growing
    // towards +X (east), in [0, 2*pi). The zero vector gives pi/2.
    double headingAngle() const;

    // Appends an element `name` with the attributes "x", "y", "z" to `parent`.
    void writeXml(QDomDocument& document, QDomNode& parent, const QString& name) const;
    // Takes x, y, z from the element only when it has all three attributes and
    // each reads as a finite number; otherwise (a coordinate missing,
    // unreadable, "nan" or "inf") the point stays as it was.
    void readXml(const QDomElement& element);
};

inline Point3d operator*(double f, const Point3d& p) {
    return p * f;
}
// The unit vector of `p`, as Point3d::normalized.
inline Point3d normalize(const Point3d& p) {
    return p.normalized();
}
// Grows the box [min, max] per axis to take in `p`.
void extendBox(const Point3d& p, Point3d& min, Point3d& max);

// The point element alone, for the caller to append: attributes "x", "y", "z".
QDomElement pointToElement(QDomDocument& document, const Point3d& p, const QString& name);
// The element's point when it has all three attributes, else (0, 0, 0).
Point3d pointFromElement(const QDomElement& element);
