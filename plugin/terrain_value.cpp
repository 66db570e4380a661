/*
 * Formats the grid's column count, row count and cell size as text, and ignores map requests.
 */
#include "plugin/terrain_value.h"

#include "host/script/values.h"
#include "host/text/text_format.h"

Text TerrainValue::describe() const {
    return formatText(KT("TerrainCache: %d x %d w: %.3f"), grid.columns(), grid.rows(),
                      static_cast<double>(grid.cellSize()));
}

Value* TerrainValue::map(MapRequest&) {
    return &ok;
}
