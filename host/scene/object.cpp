/*
 * Converts objects between classes and settles who owns the result.
 */
#include "host/scene/object.h"

#include "host/scene/interface.h"

Object* Object::ConvertToType(TimeValue t, Class_ID id) {
    GetCOREInterface()->noteTime(t);
    if (id == ClassID())
        return this;
    if (!convertibleTo(id))
        return nullptr;
    return convertedTo(id).release();
}

ConvertedObject::ConvertedObject(Object* source, TimeValue t, Class_ID id) {
    if (!source)
        return;
    object_ = source->ConvertToType(t, id);
    // Only a result other than the source is a new object; owning the source would delete it under
    // its holder.
    if (object_ && object_ != source)
        copy_.reset(object_);
}
