// Matrix3d: an affine transform of four rows of three doubles (X, Y, Z axes,
// then the translation). Points are row vectors, p' = p.x*Row0 + p.y*Row1 +
// p.z*Row2 + Row3, and products compose left to right: A*B applies A first.
#pragma once

#include "geometry/point3d.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class QTransform;
struct Intersection;

// What a singular inversion leaves in the rows and columns it could not
// eliminate: the double whose bits are 0x6E656D656C706D49 (about 6.196e223).
double singularFill();

class Matrix3d {
  public:
    Point3d Row0{1.0, 0.0, 0.0};  // X axis
    Point3d Row1{0.0, 1.0, 0.0};  // Y axis
    Point3d Row2{0.0, 0.0, 1.0};  // Z axis
    Point3d Row3;                 // translation

    // The identity.
    Matrix3d() = default;
    // `diagonal` times the identity in the 3x3 part, zero translation
    // (1 gives the identity, 0 the zero matrix).
    explicit Matrix3d(int diagonal);
    Matrix3d(const Point3d& row0, const Point3d& row1, const Point3d& row2, const Point3d& row3);
    // The 2-D affine part of `t` in the XY plane; projective terms are ignored.
    explicit Matrix3d(const QTransform& t);

    QTransform toQTransform() const;
    // Row i (0-3); with `unit` the row normalized (zero outside [1e-10, 1e13]).
    Point3d row(int i, bool unit = false) const;
    void setTranslation(const Point3d& t) { Row3 = t; }
    void clearTranslation() { Row3 = Point3d(); }
    // (|Row0|, |Row1|, |Row2|).
    Point3d axisLengths() const;
    // Angle of the Y axis above the XY plane, asin(Row1.z), in radians.
    double pitch() const;
    // The transform that applies this one first, then `m`.
    Matrix3d operator*(const Matrix3d& m) const;

    // With `local` clear, Row3 += t (parent axes); with `local` set the offset
    // is taken in the matrix's own axes (M = T*M).
    void translate(const Point3d& t, bool local);
    // Rotation by `angle` radians about Z (X, Y). With `local` clear M = M*R
    // (about the parent's axis through its origin, the translation turns too);
    // with `local` set M = R*M (about the matrix's own axis).
    void rotateX(double angle, bool local);
    void rotateY(double angle, bool local);
    void rotateZ(double angle, bool local);
    // Row0, Row1, Row2 scaled by s.x, s.y, s.z; Row3 component-wise by s too
    // unless `rowsOnly`.
    void scale(const Point3d& s, bool rowsOnly = false);
    void scale(double sx, double sy, double sz) { scale(Point3d(sx, sy, sz)); }
    // Each axis normalized (zero outside [1e-10, 1e13]); Row3 kept.
    void normalizeAxes();
    // The 3x3 part becomes diag(|Row0|, |Row1|, |Row2|); Row3 kept.
    void clearRotation();
    // Row2 = z; Row1 = z x Row0 and Row0 = Row1 x z (or, when z is parallel to
    // the old Row0, Row0 = z x Row1 and Row1 = Row0 x z). Nothing is normalized.
    void setZAxis(const Point3d& z);
    // Negates the three axes when (Row0 x Row1) . Row2 is not positive.
    void makeRightHanded();
    // Inverts in place by Gauss-Jordan elimination with full pivoting. A
    // singular matrix (pivot below 1e-99) gets singularFill() in the rows and
    // columns still free; there is no other failure report.
    void invert();
    // Hit of the line p1-p2 with the plane through Row3 whose normal is Row2.
    // False when |p2 - p1| < 1e-10 or the line is parallel (|n.d| < 1e-10).
    // On a hit writes hit.point and hit.t1 = |p1 - h|/|d|, hit.t2 = |p2 - h|/|d|
    // (unsigned ratios, summing to 1 between the points); other fields stay.
    bool intersectLine(const Point3d& p1, const Point3d& p2, Intersection& hit) const;

    // Appends a "Transform" element with children "Row0" ... "Row3" to `parent`.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads the "Transform" element's row children. A row without a child, or
    // whose child lacks one of "x", "y", "z", keeps its value; the matrix is
    // not reset first.
    void readXml(const QDomElement& element);
};

// p * m, the point as a row vector.
Point3d transformPoint(const Point3d& p, const Matrix3d& m);
inline Point3d operator*(const Point3d& p, const Matrix3d& m) {
    return transformPoint(p, m);
}
// A copy of `m`, inverted as Matrix3d::invert.
Matrix3d inverse(const Matrix3d& m);
// Matrix3d::invert's elimination on a row-major 4x4 array, all sixteen entries kept.
void invert4x4(double w[4][4]);
