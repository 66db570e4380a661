// The script value class TerrainCache: a collected value that owns one
// TerrainGrid, and its class object. The first builds' registration table
// defines the one class object at its place in the load order.
#pragma once

#include "host/script/primitive.h"
#include "plugin/terrain_grid.h"

class TerrainValueClass : public ValueMetaClass {
  public:
    TerrainValueClass() : ValueMetaClass(KT("TerrainCache")) {}
};

extern TerrainValueClass terrainCacheClass;

// Made with `new` (a collected allocation); the collector's reclaim deletes
// it and with it the grid. classOf answers TerrainCache, superClassOf the
// Value class; `map` does nothing; other unsupported operations throw the
// host defaults' errors.
class TerrainValue : public Value {
  public:
    const TextChar* className() const override { return KT("TerrainCache"); }
    // "TerrainCache: <columns> x <rows> w: <cell size, 3 decimals>".
    Text describe() const override;
    ValueMetaClass* local_base_class() override { return &terrainCacheClass; }
    bool is_kind_of(ValueMetaClass* c) override {
        return c == &terrainCacheClass || Value::is_kind_of(c);
    }
    Value* map(MapRequest&) override;

    TerrainGrid grid;
};
