// hitNode: which face of a node the active viewport shows under a pixel.
#include "host/scene/hit_region.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"
#include "host/script/point2_value.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"
#include "plugin/screen_projection.h"

namespace {

// Puts back the window's render limits and hit region however the test ends,
// so that the viewport draws as before.
class WindowStateGuard {
  public:
    explicit WindowStateGuard(GraphicsWindow& gw)
        : gw_(gw), limits_(gw.getRndLimits()), region_(gw.getHitRegion()) {}
    ~WindowStateGuard() {
        gw_.setRndLimits(limits_);
        gw_.setHitRegion(&region_);
    }
    WindowStateGuard(const WindowStateGuard&) = delete;
    WindowStateGuard& operator=(const WindowStateGuard&) = delete;

  private:
    GraphicsWindow& gw_;
    DWORD limits_;
    HitRegion region_;
};

// Faces, hit wherever the region meets them.
constexpr DWORD kFaceHits = SUBHIT_FACES_ANYWHERE | SUBHIT_FACES;
// The pick region reaches this many pixels round the pixel.
constexpr int kPickTolerance = 4;

bool faceHits(Object* object, GraphicsWindow& gw, HitRegion& region, SubObjHitList& hits) {
    if (object->ClassID() == polyObjectClassID)
        return static_cast<PolyObject*>(object)->mm.SubObjectHitTest(&gw, gw.getMaterial(), &region,
                                                                     kFaceHits, hits, 1);
    if (object->ClassID() == triObjectClassID)
        return static_cast<TriObject*>(object)->mesh.SubObjectHitTest(&gw, gw.getMaterial(),
                                                                      &region, kFaceHits, hits, 1);
    if (!object->CanConvertToType(polyObjectClassID))
        return false;
    const ConvertedObject poly(object, 0, polyObjectClassID);
    return poly && static_cast<PolyObject*>(poly.get())
                       ->mm.SubObjectHitTest(&gw, gw.getMaterial(), &region, kFaceHits, hits, 1);
}

}  // namespace

Value* hitNode_cf(Value** arg_list, int count) {
    // Reads two arguments whatever follows them; fewer is a count error
    // rather than a read past the arguments.
    if (count < 2)
        throw ArgCountError(KT("hitNode"), 2, count);
    INode* node = arg_list[0]->to_node();
    const Point2 pixel = arg_list[1]->to_point2();
    IPoint2 at;
    if (!toPixel(pixel.x, at.x) || !toPixel(pixel.y, at.y))
        return &false_value;
    GraphicsWindow& gw = *coreInterface()->GetActiveViewExp().getGW();
    const WindowStateGuard restore(gw);
    HitRegion region;
    MakeHitRegion(region, POINT_RGN, 0, kPickTolerance, &at);
    gw.setHitRegion(&region);
    // The geometry as the node shows it, object offset included.
    gw.setTransform(node->GetObjTMAfterWSM(currentTime()));
    gw.setRndLimits(((gw.getRndLimits() & ~GW_ILLUM) | GW_PICK) | GW_BACKCULL);
    gw.clearHitCode();
    Object* object = node->EvalWorldState(0).obj;
    SubObjHitList hits;
    if (!object || !faceHits(object, gw, region, hits))
        return &false_value;
    const MeshSubHitRec* nearest = nullptr;
    for (const MeshSubHitRec& hit : hits) {
        if (!nearest || hit.dist < nearest->dist)
            nearest = &hit;
    }
    return new Integer(static_cast<int>(nearest->index));
}
