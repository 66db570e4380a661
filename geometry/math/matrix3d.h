// Matrix3d: an affine transform of four rows of three doubles (X, Y, Z axes,
// then the translation). Points are row vectors, p' = p.x*Row0 + p.y*Row1 +
// p.z*Row2 + Row3, and products compose left to right: A*B applies A first.
#pragma once

#include "geometry/math/point3d.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class QTransform;
struct Intersection;
struct Quat3d;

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
    // The identity moved by `translation`. Later builds only. Explicit, so a
    // point never turns into a matrix unnoticed.
    explicit Matrix3d(const Point3d& translation);

    QTransform toQTransform() const;
    // Row i (0-3); with `unit` the row normalized as Point3d::normalized.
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
    // Rotation by `angle` radians about X (Y, Z). With `local` clear M = M*R
    // (about the parent's axis through its origin, the translation turns too);
    // with `local` set M = R*M (about the matrix's own axis, the translation
    // stays). The later builds turn the normalised axes and give them back
    // their lengths, so a local turn of a scaled frame keeps its scale; the
    // first builds turn the axes as they stand.
    void rotateX(double angle, bool local = true);
    void rotateY(double angle, bool local);
    void rotateZ(double angle, bool local = true);
    // Row0, Row1, Row2 scaled by s.x, s.y, s.z; Row3 component-wise by s too
    // unless `rowsOnly`.
    void scale(const Point3d& s, bool rowsOnly = false);
    void scale(double sx, double sy, double sz, bool keepTranslation = false) {
        scale(Point3d(sx, sy, sz), keepTranslation);
    }
    // Each axis normalized as Point3d::normalized; Row3 kept.
    void normalizeAxes();
    // The 3x3 part becomes diag(|Row0|, |Row1|, |Row2|); Row3 kept.
    void clearRotation();
    // Row2 = z; Row1 = z x Row0 and Row0 = Row1 x z (or, when z is parallel to
    // the old Row0, Row0 = z x Row1 and Row1 = Row0 x z). Nothing is normalized.
    void setZAxis(const Point3d& z);
    // Negates the three axes when (Row0 x Row1) . Row2 is not positive.
    void makeRightHanded();

    // Turns by the unit copy of `q` (the identity for a zero q). With `local`
    // clear M = M*R: axes and translation turn about the parent origin. With
    // `local` set the normalised axes are turned in the matrix's own frame
    // (M = R*M) and given back their old lengths; Row3 stays. Later builds only,
    // as are the members below up to rotationEuler.
    void rotate(const Quat3d& q, bool local);
    // rotate() by the right-handed turn of `angle` radians about unit `axis`.
    void rotateAxis(double angle, const Point3d& axis, bool local);
    // Row0, Row1, Row2 normalized, then multiplied by lx, ly, lz (a zero row
    // stays zero).
    void setAxisLengths(double lx, double ly, double lz);
    // Turns rows 0-2 in world axes by the shortest turn taking row `axis`
    // (0-2) onto direction `d`: that row ends along d, every axis keeps its
    // length and Row3 stays. Other indices change nothing.
    void alignAxis(int axis, const Point3d& d);
    // alignAxis(2, d). With d = (0, 0, 1) this is the upright turn that the
    // later splines' and shapes' frame reset keeps Z up with.
    void alignZAxis(const Point3d& d);
    // Rows 0-2 become the rotation of the angles (x, y, z) in radians; Row3
    // stays. eulerAngles() gives them back for x, y in (-pi, pi) and z in
    // (-pi/2, pi/2).
    void setEulerAngles(const Point3d& angles);
    // The angles read from the rows as they stand (no normalisation), so they
    // mean something only for rows that setEulerAngles could have made.
    double eulerX() const;
    double eulerY() const;
    double eulerZ() const;
    Point3d eulerAngles() const;
    // setEulerAngles with one angle replaced, the other two read first.
    void setEulerX(double angle);
    void setEulerY(double angle);
    void setEulerZ(double angle);
    // The quaternion angles (Quat3d::toEuler) of the rotation in rows 0-2.
    Point3d rotationEuler() const;

    // Inverts in place. When the axes are far from lying in one plane (the
    // determinant at least a tenth of the product of their lengths) and every
    // entry is finite, by cofactors; otherwise by Gauss-Jordan elimination
    // with full pivoting (invert4x4). A singular matrix (pivot below 1e-99)
    // gets singularFill() in the rows and columns still free; there is no
    // other failure report.
    void invert();
    // Hit of the line p1-p2 with the plane through Row3 whose normal is Row2.
    // False when |p2 - p1| < 1e-10 or the line is parallel (|n.d| < 1e-10).
    // On a hit writes hit.point and hit.t1 = |p1 - h|/|d|, hit.t2 = |p2 - h|/|d|
    // (unsigned ratios, summing to 1 between the points); other fields stay.
    bool intersectLine(const Point3d& p1, const Point3d& p2, Intersection& hit) const;

    // Appends a "Transform" element with children "Row0" ... "Row3" to `parent`.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads the "Transform" element's row children. A row without a child, or
    // whose child lacks one of "x", "y", "z" or has one that is no finite
    // number, keeps its value; the matrix is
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
