// intersectPolyEx: where a world ray first meets an editable poly, in the
// poly's own space.
#include <cmath>

#include "host/scene/poly_object.h"
#include "host/script/array_result.h"
#include "plugin/conventions.h"
#include "plugin/finite_frame.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

// Moves the world ray into object space and lets the mesh's own IntersectRay find the hit, so the
// returned point is in object space too and needs the object transform to become a world point. A
// flattened transform, a non-finite ray, an object of another class or a miss each give undefined.
Value* intersectPolyEx_cf(Value** arg_list, int count) {
    checkArgCount(KT("intersectPolyEx"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const Ray worldRay = arg_list[1]->to_ray();
    const TimeValue t = currentTime();
    const Matrix3 objectTM = node->GetObjTMAfterWSM(t);
    // A flattened transform has no way back into the object's space.
    const float determinant = objectTM.Determinant();
    if (!std::isfinite(determinant) || determinant == 0.0f || !isFinite(worldRay.p) ||
        !isFinite(worldRay.dir))
        return &undefined;
    Object* object = node->EvalWorldState(t).obj;
    // The exact class test is what permits the static_cast below; an object that could merely be
    // converted to a poly is turned down.
    if (!object || object->SuperClassID() != GEOMETRIC_SUPER_CLASS ||
        object->ClassID() != polyObjectClassID)
        return &undefined;
    const Matrix3 worldToObject = Inverse(objectTM);
    Ray ray;
    ray.p = worldRay.p * worldToObject;
    // A direction takes no translation, and under a scaled transform its length changes with it.
    ray.dir = VectorTransform(worldToObject, worldRay.dir);
    float at = 0.0f;
    Point3 normal;
    int face = -1;
    if (!static_cast<PolyObject*>(object)->mm.IntersectRay(ray, at, normal, face))
        return &undefined;
    const Point3 hit = ray.p + at * ray.dir;
    return buildArrayResult(2, [&](Array& array) {
        array.append(new Point3Value(hit));
        // Face indices start at 0 here and at 1 in the returned array, so face 0 is reported as 1.
        array.append(new Integer(face + 1));
    });
}
