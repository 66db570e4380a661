// Creating, filling, indexing, querying and emptying a terrain cache.
#include "plugin/conventions.h"
#include "plugin/node_collapse.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"
#include "plugin/terrain_value.h"

namespace {

// The cache argument, or null when the value is no terrain cache.
TerrainValue* terrainCache(Value* value) {
    return dynamic_cast<TerrainValue*>(value);
}

bool logmsgKeyword(Value** arg_list, int count) {
    return keyArg(arg_list, count, n_logmsg, &false_value)->to_bool();
}

}  // namespace

Value* createTerrainCache_cf(Value** arg_list, int count) {
    checkArgCount(KT("createTerrainCache"), 0, arg_list, count);
    return new TerrainValue();
}

// The node is collapsed first (geometry in its pivot frame, no scale left in
// its transform) and then copied into the cache in world space. False for a
// node without a mesh, which is collapsed all the same.
Value* addToTerrainCache_cf(Value** arg_list, int count) {
    checkArgCount(KT("addToTerrainCache"), 2, arg_list, count);
    const bool log = logmsgKeyword(arg_list, count);
    TerrainValue* cache = terrainCache(arg_list[0]);
    if (!cache)
        return &false_value;
    const TimeValue t = currentTime();
    INode* node = arg_list[1]->to_node();
    if (!node)
        return &false_value;
    collapseNode(node, 0.0f);
    const NodeMesh terrain = evalNodeMesh(node, t);
    if (!terrain)
        return &false_value;
    return boolResult(cache->grid.addMesh(terrain.mesh(), terrain.objectToWorld(), log));
}

Value* initTerrainCache_cf(Value** arg_list, int count) {
    checkArgCount(KT("initTerrainCache"), 1, arg_list, count);
    const bool log = logmsgKeyword(arg_list, count);
    TerrainValue* cache = terrainCache(arg_list[0]);
    if (!cache)
        return &false_value;
    return boolResult(cache->grid.build(log));
}

Value* releaseTerrainCache_cf(Value** arg_list, int count) {
    checkArgCount(KT("releaseTerrainCache"), 1, arg_list, count);
    TerrainValue* cache = terrainCache(arg_list[0]);
    if (!cache)
        return &undefined;
    cache->grid.clear(true);
    return &ok;
}

Value* IntersectTerrain_cf(Value** arg_list, int count) {
    checkArgCount(KT("IntersectTerrain"), 2, arg_list, count);
    const bool log = logmsgKeyword(arg_list, count);
    const bool first = keyArg(arg_list, count, n_first, &true_value)->to_bool();
    TerrainValue* cache = terrainCache(arg_list[0]);
    if (!cache)
        return &undefined;
    const Ray ray = arg_list[1]->to_ray();
    Point3 hit;
    if (!cache->grid.intersect(ray, hit, !first, log))
        return &undefined;
    return new Point3Value(hit);
}
