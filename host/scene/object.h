// The base of everything a node can carry: a super class, a class identifier
// and conversions to other classes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/scene/class_id.h"
#include "host/scene/reference_target.h"
#include "host/scene/time_value.h"
#include "host/text/host_text.h"

// The evaluation channel of an object's vertex positions.
constexpr int GEOM_CHAN_NUM = 1;

class Object {
  public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual SClass_ID SuperClassID() const = 0;
    virtual Class_ID ClassID() const = 0;
    // The base of the names of new nodes that carry the object ("Box").
    virtual Text DefaultNodeName() const = 0;
    bool IsSubClassOf(Class_ID id) const { return id == ClassID(); }

    // True for the object's own class and every class it converts to.
    bool CanConvertToType(Class_ID id) const { return id == ClassID() || convertibleTo(id); }
    // The object as class `id` at time t: the object itself for its own class,
    // otherwise a new object that the caller owns and must delete, or null
    // when there is no such conversion. Prefer ConvertedObject, which deletes
    // a converted copy by itself.
    Object* ConvertToType(TimeValue t, Class_ID id);

    // The sub-object level the object is edited at: 0 the whole object, then
    // 1 .. TopSubselLevel() (meshes and polys: 1 vertex, 2 edge, 3 face;
    // editable splines: 1 vertex, 2 segment, 3 spline). Objects without
    // components stay at 0; a level outside the object's range is ignored.
    virtual int GetSubselState() const { return subselState_; }
    virtual void SetSubSelState(int level) {
        if (level >= 0 && level <= TopSubselLevel())
            subselState_ = level;
    }
    // The highest sub-object level the object has (0: none).
    virtual int TopSubselLevel() const { return 0; }
    // Tells the object its channel `nchan` (GEOM_CHAN_NUM: the vertex
    // positions) stays valid over `valid`; the
    // scene keeps no evaluation caches, so this has no effect here.
    void UpdateValidity(int /*nchan*/, Interval /*valid*/) {}
    // Tells the object that the evaluation channels of `mask` changed, so
    // that what was derived from them is made again. The scene derives
    // nothing; it keeps the masks, in order, for tests (changedChannels).
    void ChannelsChanged(std::uint32_t mask) { changedChannels_.push_back(mask); }
    const std::vector<std::uint32_t>& changedChannels() const { return changedChannels_; }

  protected:
    virtual bool convertibleTo(Class_ID) const { return false; }
    // A new object of class `id`; called only when convertibleTo(id).
    virtual std::unique_ptr<Object> convertedTo(Class_ID) const { return nullptr; }

  private:
    int subselState_ = 0;
    std::vector<std::uint32_t> changedChannels_;
};

// What evaluating a node gives: the object at the end of its pipeline.
struct ObjectState {
    Object* obj = nullptr;
};

// ConvertToType with ownership: holds the object itself (not owned) or a
// converted copy (owned, deleted with this holder).
class ConvertedObject {
  public:
    ConvertedObject() = default;
    ConvertedObject(Object* source, TimeValue t, Class_ID id);

    Object* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // True when the object is a converted copy rather than the source itself.
    bool isCopy() const { return copy_ != nullptr; }

  private:
    Object* object_ = nullptr;
    std::unique_ptr<Object> copy_;
};
