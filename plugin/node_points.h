// The points of a node's geometry in world space, as the oriented-box
// primitives take them, with the object they were read from.
#pragma once

#include <QVector>
#include <vector>

#include "geometry/math/matrix3d.h"
#include "host/scene/inode.h"
#include "host/scene/object.h"

class NodePoints {
  public:
    enum class Source {
        Other,       // neither geometry nor a shape
        Unreadable,  // geometry that is no poly or mesh and converts to no poly,
                     // or a shape that converts to no editable spline
        Poly,        // every vertex slot of an editable poly (see skipDead)
        Mesh,        // every vertex of an editable mesh
        Spline,      // every knot of an editable spline; a Bezier knot gives
                     // its in-handle, its point and its out-handle
    };

    Source source() const { return source_; }
    // The gathered points in world space, in the order above; empty for
    // Other and Unreadable.
    QVector<Point3d>& points() { return points_; }
    // The object the points were read from (a converted copy, or the node's
    // own object); null for Other and Unreadable.
    Object* object() const { return object_.get(); }
    // The node's object-to-world transform the points were taken to world by.
    const Matrix3& objectToWorld() const { return objectToWorld_; }
    // True when the points come from the node's own object, so that changing
    // that object changes the node; false for a converted copy.
    bool isNodesOwn() const { return nodesOwn_; }
    // Maps every position the object stores, knot handles of every knot type
    // included, by m (object coordinates to new object coordinates).
    void transformObject(const Matrix3d& m);

  private:
    friend NodePoints gatherNodePoints(INode* node, TimeValue t, bool skipDead);
    Source source_ = Source::Other;
    ConvertedObject object_;
    QVector<Point3d> points_;
    Matrix3 objectToWorld_;
    bool nodesOwn_ = false;
};

// How the gatherer reads an evaluated object: the kind it is read as, and in
// `holder` the object itself or its conversion (to an editable poly for other
// geometry, to an editable spline for other shapes; none when there is no
// such conversion).
NodePoints::Source readNodeObject(Object* object, TimeValue t, ConvertedObject& holder);

// Evaluates the node at t and gathers its points in world space (by the
// node's object transform after world-space modifiers at t). An object that
// is neither an editable poly nor an editable mesh is read through its
// conversion to an editable poly; a shape that is not an editable spline
// through its conversion to one. With `skipDead` the dead vertex slots of a
// poly are left out.
NodePoints gatherNodePoints(INode* node, TimeValue t, bool skipDead = false);

// Every position the node's evaluated object stores, in object coordinates,
// read as readNodeObject reads it: poly vertex slots dead or alive, mesh
// vertices, and each knot's point with both its handles whatever its type
// (what a move of the whole object moves). Empty when there is none.
std::vector<Point3> storedObjectPoints(INode* node, TimeValue t);
