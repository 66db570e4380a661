// The registration table of the first builds (host releases up to 15000).
// Static objects in one file are built in the order they are written and
// destroyed in reverse, which is the order the host sees the names defined
// and undefined; keep every entry at its place in this sequence:
//   1 AttachSelection, 2 collectmaps, 3 stripmapspath, 4 setmapspath,
//   the light-file collector,
//   5 eqNode, 6 getMinBB, 7 getMinBBPt, 8 SelectOneFaceElements,
//   9 DetachElements, 10 IntersectNode, 11 WorldToScreen, 12 intersectRayPlane,
//   13 GetDEM_uv, 14 joinObj, 15 selectThinPolygons, 16 createHeightOfTri,
//   17 rtg, 18 rtga, 19 rtgq, 20 Kalder, 21 SelectFacesPoligon,
//   22 BrevShowBitmap, 23 SelectFacesSpline, 24 DeSelectFacesSpline,
//   25 SelectFacesNumSpline, 26 DeSelectFacesNumSpline, 27 SelDeSelSpline,
//   28 SelectFacesZone, 29 SelectVertsSpline,
//   the TerrainCache class object,
//   30 createTerrainCache, 31 addToTerrainCache, 32 initTerrainCache,
//   33 releaseTerrainCache, 34 IntersectTerrain, 35 BrevCollapseNode,
//   36 BrevSetPivotNode, 37 ResizeBitmap, 38 SetPolyPoint, 39 SelectSimilarPolygon.
#include "host/script/primitive.h"
#include "plugin/light_file_collector.h"
#include "plugin/primitives.h"
#include "plugin/terrain_value.h"

namespace {

Primitive attachSelectionPrimitive(KT("AttachSelection"), AttachSelection_cf, 0);
Primitive collectmapsPrimitive(KT("collectmaps"), collectmaps_cf, 0);
Primitive stripmapspathPrimitive(KT("stripmapspath"), stripmapspath_cf, 0);
Primitive setmapspathPrimitive(KT("setmapspath"), setmapspath_cf, 0);

}  // namespace

// Built here, between the map-path primitives and the rest of the table.
EnumLightDistFileCallBack lightFileCollector;

namespace {

Primitive eqNodePrimitive(KT("eqNode"), eqNode_cf, 0);
Primitive getMinBBPrimitive(KT("getMinBB"), getMinBB_cf, 0);
Primitive getMinBBPtPrimitive(KT("getMinBBPt"), getMinBBPt_cf, 0);
Primitive selectOneFaceElementsPrimitive(KT("SelectOneFaceElements"), SelectOneFaceElements_cf, 0);
Primitive detachElementsPrimitive(KT("DetachElements"), DetachElements_cf, 0);
Primitive intersectNodePrimitive(KT("IntersectNode"), IntersectNode_cf, 0);
Primitive worldToScreenPrimitive(KT("WorldToScreen"), WorldToScreen_cf, 0);
Primitive intersectRayPlanePrimitive(KT("intersectRayPlane"), intersectRayPlane_cf, 0);
Primitive getDemUvPrimitive(KT("GetDEM_uv"), GetDEM_uv_cf, 0);
Primitive joinObjPrimitive(KT("joinObj"), joinObj_cf, 0);
Primitive selectThinPolygonsPrimitive(KT("selectThinPolygons"), selectThinPolygons_cf, 0);
Primitive createHeightOfTriPrimitive(KT("createHeightOfTri"), createHeightOfTri_cf, 0);
Primitive rtgPrimitive(KT("rtg"), rtg_cf, 0);
Primitive rtgaPrimitive(KT("rtga"), rtga_cf, 0);
Primitive rtgqPrimitive(KT("rtgq"), rtgq_cf, 0);
Primitive kalderPrimitive(KT("Kalder"), Kalder_cf, 0);
Primitive selectFacesPoligonPrimitive(KT("SelectFacesPoligon"), SelectFacesPoligon_cf, 0);
Primitive brevShowBitmapPrimitive(KT("BrevShowBitmap"), BrevShowBitmap_cf, 0);
Primitive selectFacesSplinePrimitive(KT("SelectFacesSpline"), SelectFacesSpline_cf, 0);
Primitive deSelectFacesSplinePrimitive(KT("DeSelectFacesSpline"), DeSelectFacesSpline_cf, 0);
Primitive selectFacesNumSplinePrimitive(KT("SelectFacesNumSpline"), SelectFacesNumSpline_cf, 0);
Primitive deSelectFacesNumSplinePrimitive(KT("DeSelectFacesNumSpline"), DeSelectFacesNumSpline_cf,
                                          0);
Primitive selDeSelSplinePrimitive(KT("SelDeSelSpline"), SelDeSelSpline_cf, 0);
Primitive selectFacesZonePrimitive(KT("SelectFacesZone"), SelectFacesZone_cf, 0);
Primitive selectVertsSplinePrimitive(KT("SelectVertsSpline"), SelectVertsSpline_cf, 0);

}  // namespace

// Built here, between primitives 29 and 30.
TerrainValueClass terrainCacheClass;

namespace {

Primitive createTerrainCachePrimitive(KT("createTerrainCache"), createTerrainCache_cf, 0);
Primitive addToTerrainCachePrimitive(KT("addToTerrainCache"), addToTerrainCache_cf, 0);
Primitive initTerrainCachePrimitive(KT("initTerrainCache"), initTerrainCache_cf, 0);
Primitive releaseTerrainCachePrimitive(KT("releaseTerrainCache"), releaseTerrainCache_cf, 0);
Primitive intersectTerrainPrimitive(KT("IntersectTerrain"), IntersectTerrain_cf, 0);
Primitive brevCollapseNodePrimitive(KT("BrevCollapseNode"), BrevCollapseNode_cf, 0);
Primitive brevSetPivotNodePrimitive(KT("BrevSetPivotNode"), BrevSetPivotNode_cf, 0);
Primitive resizeBitmapPrimitive(KT("ResizeBitmap"), ResizeBitmap_cf, 0);
Primitive setPolyPointPrimitive(KT("SetPolyPoint"), SetPolyPoint_cf, 0);
Primitive selectSimilarPolygonPrimitive(KT("SelectSimilarPolygon"), SelectSimilarPolygon_cf, 0);

}  // namespace
