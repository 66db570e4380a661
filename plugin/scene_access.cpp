/*
 * Turns a node into a triangle mesh plus transform, returning an empty holder as soon as the
 * object proves not geometric or not convertible.
 */
#include "plugin/scene_access.h"

Interface* coreInterface() {
    static Interface* const ip = GetCOREInterface();
    return ip;
}

TimeValue currentTime() {
    return coreInterface()->GetTime();
}

NodeMesh evalNodeMesh(INode* node, TimeValue t) {
    NodeMesh result;
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object->SuperClassID() != GEOMETRIC_SUPER_CLASS)
        return result;
    result.object_ = ConvertedObject(object, t, triObjectClassID);
    if (!result.object_)
        return result;
    result.objectToWorld_ = node->GetObjTMAfterWSM(t);
    // An object needing no conversion may still differ from the one the node references.
    result.nodesOwn_ = !result.object_.isCopy() && result.object_.get() == node->GetObjectRef();
    return result;
}
