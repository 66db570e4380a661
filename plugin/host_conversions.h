// Conversions between the host's single-precision Point3 and Matrix3 and the
// library's Point3d and Matrix3d, used wherever a primitive hands host
// geometry to the library and back; the primitives' shared single-precision
// helpers come with them.
#pragma once

#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "host/math/matrix3.h"
#include "host/math/point3.h"
#include "plugin/polygon_helpers.h"
#include "plugin/ray_helpers.h"
#include "plugin/segment_helpers.h"

// Each component narrowed to float.
Point3 toPoint3(const Point3d& p);
// Each component widened to double.
Point3d toPoint3d(const Point3& p);
// The host matrix's four rows, widened.
Matrix3d toMatrix3d(const Matrix3& m);
// The four rows narrowed; the identity flags are cleared, since a narrowed
// row is not known to be identity.
Matrix3 toMatrix3(const Matrix3d& m);
