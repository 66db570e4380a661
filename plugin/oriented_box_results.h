// What the box and equality primitives of every form answer once they have
// gathered their points.
#pragma once

#include <QVector>

#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "host/scene/inode.h"
#include "host/script/value.h"

// The box's corners in its frame and the frame, as a script array.
Value* boxResult(const Point3d& min, const Point3d& max, const Matrix3d& frame);

// Whether two point sets show the same shape up to placement: the same
// number of points and box diagonals (narrowed to float) closer than `bias`;
// then, unless `fast`, a sign triple (x outermost, z innermost, each +1 then
// -1) under which every point of the second set, in its box's coordinates,
// meets one of the first (PLine::matchesScaled). Answers the second set's
// box frame (its axes reversed by that triple) as a Matrix3, else false. A
// bias that is not a number matches nothing. Both sets are moved into their
// own boxes' coordinates.
Value* sameShapeFrame(QVector<Point3d>& points1, QVector<Point3d>& points2, float bias, bool fast);

// eqNode's arguments as every form reads them: the count, the `bias:`
// (float, 0.1) and `fast:` (true) keywords, the two nodes, the current time,
// and whether the nodes' evaluated objects have one super class and class
// (else the nodes differ).
struct EqNodeArguments {
    float bias;
    bool fast;
    INode* node1;
    INode* node2;
    TimeValue t;
    bool sameClass;
};
EqNodeArguments eqNodeArguments(Value** arg_list, int count);
