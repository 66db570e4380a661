// The runner's map-channel built-ins for editable meshes and polys: turning a
// channel on or off and reading or setting one of its map vertices, so that
// scripts can set up and check texture coordinates. Channels are numbered as
// the host numbers them (a mesh's hidden ones from -1 down); map vertices
// count from 1 as scripts do.
#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/inode.h"
#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"

namespace {

[[noreturn]] void refuse(const TextChar* name, const TextChar* what, Value* culprit) {
    throw RuntimeError(Text(name) + what, culprit);
}

// The node's own editable mesh or poly; anything else is refused.
struct MapOwner {
    TriObject* tri;
    PolyObject* poly;
};

MapOwner mapOwner(const TextChar* name, Value* nodeArg) {
    Object* object = nodeArg->to_node()->GetObjectRef();
    MapOwner owner{dynamic_cast<TriObject*>(object), dynamic_cast<PolyObject*>(object)};
    if (!owner.tri && !owner.poly)
        refuse(name, KT(": not an editable mesh or poly:"), nodeArg);
    return owner;
}

// The map vertices of a channel the object has turned on.
std::vector<Point3>& supportedMapVerts(const TextChar* name, const MapOwner& owner,
                                       Value* channelArg) {
    const int channel = channelArg->to_int();
    if (owner.tri) {
        if (channel >= -NUM_HIDDENMAPS && channel < MAX_MESHMAPS &&
            owner.tri->mesh.mapSupport(channel))
            return owner.tri->mesh.Map(channel).tv;
    } else if (MNMap* map = owner.poly->mm.M(channel)) {
        return map->v;
    }
    refuse(name, KT(": no such map channel:"), channelArg);
}

Point3& mapVert(const TextChar* name, Value** arg_list) {
    std::vector<Point3>& verts = supportedMapVerts(name, mapOwner(name, arg_list[0]), arg_list[1]);
    const int number = arg_list[2]->to_int();
    if (number < 1 || number > static_cast<int>(verts.size()))
        refuse(name, KT(": there is no map vertex"), arg_list[2]);
    return verts[static_cast<size_t>(number - 1)];
}

// A poly channel turned on has one map vertex at the origin and one map face
// per face with every corner on it, as a mesh channel has.
void setPolyMapSupport(MNMesh& mesh, int channel, bool support) {
    if (channel >= mesh.MNum()) {
        if (!support)
            return;
        mesh.maps.resize(static_cast<size_t>(channel) + 1);
    }
    MNMap& map = mesh.maps[static_cast<size_t>(channel)];
    if (!support) {
        map = MNMap();
        return;
    }
    if (map.supported)
        return;
    map.supported = true;
    map.v.assign(1, Point3());
    map.f.clear();
    for (const MNFace& face : mesh.f)
        map.f.push_back({std::vector<int>(static_cast<size_t>(face.deg()), 0)});
}

// setMapSupport node channel on
Value* setMapSupport_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setMapSupport"), 3, arg_list, count);
    const MapOwner owner = mapOwner(KT("setMapSupport"), arg_list[0]);
    const int channel = arg_list[1]->to_int();
    const bool support = arg_list[2]->to_bool();
    const int lowest = owner.tri ? -NUM_HIDDENMAPS : 0;
    if (channel < lowest || channel >= MAX_MESHMAPS)
        refuse(KT("setMapSupport"), KT(": no such map channel:"), arg_list[1]);
    if (owner.tri)
        owner.tri->mesh.setMapSupport(channel, support);
    else
        setPolyMapSupport(owner.poly->mm, channel, support);
    return &ok;
}

// getMapVert node channel n
Value* getMapVert_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getMapVert"), 3, arg_list, count);
    return new Point3Value(mapVert(KT("getMapVert"), arg_list));
}

// setMapVert node channel n point
Value* setMapVert_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setMapVert"), 4, arg_list, count);
    const Point3 p = arg_list[3]->to_point3();
    mapVert(KT("setMapVert"), arg_list) = p;
    return &ok;
}

ScriptBuiltin setMapSupportBuiltin(KT("setMapSupport"), setMapSupport_cf);
ScriptBuiltin getMapVertBuiltin(KT("getMapVert"), getMapVert_cf);
ScriptBuiltin setMapVertBuiltin(KT("setMapVert"), setMapVert_cf);

}  // namespace
