/*
 * Reads a node's evaluated object as a poly, a mesh or a spline and walks the positions it stores.
 * The object is classified first, which also fills the holder that keeps it or its conversion; the
 * kind and the held object then travel together, because the later casts rely on that pairing.
 * Gathering takes the visited points to world space, while the plain listing leaves them in object
 * coordinates. A gathered result can afterwards move its held object, which leaves the points
 * already gathered as they were.
 */
#include "plugin/node_points.h"

#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "plugin/host_conversions.h"

namespace {

bool isBezier(int knotType) {
    return knotType == KTYPE_BEZIER || knotType == KTYPE_BEZIER_CORNER;
}

// Goes through the double-precision types, so the result is rounded to single precision only once,
// when it is stored.
Point3 mapped(const Point3& p, const Matrix3d& m) {
    return toPoint3(transformPoint(toPoint3d(p), m));
}

}  // namespace

// The order of the tests decides the kind: poly and mesh classes are recognised before
// convertibility is asked, so a mesh that could also become a poly is still read as a mesh. A null
// object counts as Other and leaves the holder untouched.
NodePoints::Source readNodeObject(Object* object, TimeValue t, ConvertedObject& holder) {
    if (!object)
        return NodePoints::Source::Other;
    if (object->SuperClassID() == GEOMETRIC_SUPER_CLASS) {
        if (object->IsSubClassOf(polyObjectClassID)) {
            holder = ConvertedObject(object, t, polyObjectClassID);
            return NodePoints::Source::Poly;
        }
        if (object->IsSubClassOf(triObjectClassID)) {
            holder = ConvertedObject(object, t, triObjectClassID);
            return NodePoints::Source::Mesh;
        }
        if (!object->CanConvertToType(polyObjectClassID))
            return NodePoints::Source::Unreadable;
        holder = ConvertedObject(object, t, polyObjectClassID);
        // The conversion may still yield nothing although the object claimed to support it, so the
        // holder decides.
        return holder ? NodePoints::Source::Poly : NodePoints::Source::Unreadable;
    }
    if (object->SuperClassID() == SHAPE_SUPER_CLASS) {
        // Only an editable spline holds knots to read; other shapes are read
        // through their conversion to one.
        holder = ConvertedObject(object, t, splineShapeClassID);
        return holder ? NodePoints::Source::Spline : NodePoints::Source::Unreadable;
    }
    return NodePoints::Source::Other;
}

namespace {

// Visits each position `object`, read as `source`, stores in its own
// coordinates: poly vertex slots (the live ones only with `skipDead`), mesh
// vertices, knot points with their handles (every knot's handles with
// `everyHandle`, else only those of Bezier knots, in-handle, point,
// out-handle).
template <typename Visit>
void visitStoredPoints(NodePoints::Source source, Object* object, bool skipDead, bool everyHandle,
                       Visit visit) {
    // The casts below are unchecked: `source` must be the kind readNodeObject returned together
    // with this very object.
    switch (source) {
        case NodePoints::Source::Poly:
            for (const MNVert& v : static_cast<PolyObject*>(object)->mm.v) {
                if (!skipDead || !v.GetFlag(MN_DEAD))
                    visit(v.p);
            }
            break;
        case NodePoints::Source::Mesh:
            for (const Point3& p : static_cast<TriObject*>(object)->mesh.verts)
                visit(p);
            break;
        case NodePoints::Source::Spline: {
            const BezierShape& shape = static_cast<SplineShape*>(object)->shape;
            for (int s = 0; s < shape.SplineCount(); ++s) {
                const Spline3D& spline = *shape.GetSpline(s);
                for (int k = 0; k < spline.KnotCount(); ++k) {
                    const SplineKnot& knot = spline.GetKnot(k);
                    // For a spline of three knots of which one is Bezier, this gives 5 positions
                    // without `everyHandle` and 9 with it.
                    const bool handles = everyHandle || isBezier(knot.ktype);
                    if (handles)
                        visit(knot.inVec);
                    visit(knot.point);
                    if (handles)
                        visit(knot.outVec);
                }
            }
            break;
        }
        case NodePoints::Source::Other:
        case NodePoints::Source::Unreadable:
            break;
    }
}

}  // namespace

NodePoints gatherNodePoints(INode* node, TimeValue t, bool skipDead) {
    NodePoints result;
    Object* object = node->EvalWorldState(t).obj;
    result.source_ = readNodeObject(object, t, result.object_);
    // The source is already set here, so a caller can tell Other from Unreadable although both
    // come back without points.
    if (!result.object_)
        return result;
    // Both tests are needed: an object that was not converted can still differ from the one the
    // node references, and changing it would then not change the node's own object.
    result.nodesOwn_ = !result.object_.isCopy() && result.object_.get() == node->GetObjectRef();
    result.objectToWorld_ = node->GetObjTMAfterWSM(t);
    const Matrix3d toWorld = toMatrix3d(result.objectToWorld_);
    // Handles of knots that are not Bezier are left out, so they cannot enlarge a box built from
    // these points.
    visitStoredPoints(result.source_, result.object_.get(), skipDead, false,
                      [&result, &toWorld](const Point3& p) {
                          result.points_.append(transformPoint(toPoint3d(p), toWorld));
                      });
    return result;
}

// Asks for dead slots and every handle, the same set of positions transformObject rewrites, so a
// check on this list covers a move of the whole object. The points are copied out before the
// holder goes away.
std::vector<Point3> storedObjectPoints(INode* node, TimeValue t) {
    ConvertedObject holder;
    const NodePoints::Source source = readNodeObject(node->EvalWorldState(t).obj, t, holder);
    std::vector<Point3> points;
    if (holder)
        visitStoredPoints(source, holder.get(), false, true,
                          [&points](const Point3& p) { points.push_back(p); });
    return points;
}

// Changes only the held object; the gathered points and the object-to-world matrix keep their old
// values. Dead poly slots are mapped too, even when gathering skipped them.
void NodePoints::transformObject(const Matrix3d& m) {
    switch (source_) {
        case Source::Poly:
            for (MNVert& v : static_cast<PolyObject*>(object_.get())->mm.v)
                v.p = mapped(v.p, m);
            break;
        case Source::Mesh:
            for (Point3& p : static_cast<TriObject*>(object_.get())->mesh.verts)
                p = mapped(p, m);
            break;
        case Source::Spline: {
            BezierShape& shape = static_cast<SplineShape*>(object_.get())->shape;
            for (int s = 0; s < shape.SplineCount(); ++s) {
                Spline3D& spline = *shape.GetSpline(s);
                // Handles move with their knot whatever its type, so a corner
                // knot's handles stay on its point and straight segments stay
                // straight.
                for (int k = 0; k < spline.KnotCount(); ++k) {
                    // Handles are stored as positions, not as offsets from the knot, so they take
                    // the full transform including its translation.
                    spline.SetInVec(k, mapped(spline.GetInVec(k), m));
                    spline.SetKnotPoint(k, mapped(spline.GetKnotPoint(k), m));
                    spline.SetOutVec(k, mapped(spline.GetOutVec(k), m));
                }
            }
            shape.UpdateSels();
            break;
        }
        case Source::Other:
        case Source::Unreadable:
            break;
    }
}
