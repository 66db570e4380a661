/*
 * Packs boxes into script values and decides whether two point sets have the same shape. The
 * arguments are read and the classes compared first, so that unlike nodes can be turned down
 * before their points are gathered. The shape test then goes from cheap to costly: point counts,
 * box diagonals, and finally the points themselves under each choice of axis signs.
 */
#include "plugin/oriented_box_results.h"

#include <cmath>

#include "geometry/math/oriented_box.h"
#include "geometry/shape/pline.h"
#include "host/script/array.h"
#include "host/script/values.h"
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/scene_access.h"

Value* boxResult(const Point3d& min, const Point3d& max, const Matrix3d& frame) {
    return buildArrayResult(3, [&](Array& array) {
        array.append(new Point3Value(toPoint3(min)));
        array.append(new Point3Value(toPoint3(max)));
        array.append(new Matrix3Value(toMatrix3(frame)));
    });
}

// Gives the second set's frame on a match and false otherwise. Both lists are passed on by
// non-const reference, so callers should not count on them staying unchanged.
Value* sameShapeFrame(QVector<Point3d>& points1, QVector<Point3d>& points2, float bias, bool fast) {
    if (points1.size() != points2.size())
        return &false_value;
    Point3d min1, max1, min2, max2;
    minBoundingBoxLocal(points1, min1, max1, true);
    Matrix3d frame2 = minBoundingBoxLocal(points2, min2, max2, true);
    // The diagonal does not depend on the order of the axes: boxes of 3 x 4 x 12 and 12 x 3 x 4
    // both give 13.
    const float diagonal1 = static_cast<float>((max1 - min1).length());
    const float diagonal2 = static_cast<float>((max2 - min2).length());
    // Written as a negated "less than" so that a NaN counts as different; a bias of 0 therefore
    // matches nothing.
    if (!(std::fabs(diagonal1 - diagonal2) < bias))
        return &false_value;
    if (fast)
        return new Matrix3Value(toMatrix3(frame2));
    const PLine local1(points1), local2(points2);
    const double signs[] = {1.0, -1.0};
    // The unflipped axes are tried first and the first match wins. Combinations with an odd number
    // of minus signs are reflections, so a mirrored twin matches too.
    for (double sx : signs) {
        for (double sy : signs) {
            for (double sz : signs) {
                const Point3d s(sx, sy, sz);
                if (local2.matchesScaled(local1, s, bias)) {
                    frame2.scale(s, true);
                    return new Matrix3Value(toMatrix3(frame2));
                }
            }
        }
    }
    return &false_value;
}

EqNodeArguments eqNodeArguments(Value** arg_list, int count) {
    checkArgCount(KT("eqNode"), 2, arg_list, count);
    EqNodeArguments read;
    read.bias = keyArg(arg_list, count, n_bias, new Float(0.1f))->to_float();
    read.fast = keyArg(arg_list, count, n_fast, &true_value)->to_bool();
    read.node1 = arg_list[0]->to_node();
    read.node2 = arg_list[1]->to_node();
    read.t = currentTime();
    Object* o1 = read.node1->EvalWorldState(read.t).obj;
    Object* o2 = read.node2->EvalWorldState(read.t).obj;
    // The null tests come first because the class queries dereference both objects. An editable
    // poly and an editable mesh of the same cube count as different here.
    read.sameClass =
        o1 && o2 && o1->SuperClassID() == o2->SuperClassID() && o1->ClassID() == o2->ClassID();
    return read;
}
