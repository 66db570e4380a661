// The registration table of the later builds (host releases 16000 and up):
// the first builds' table without the terrain-cache primitives, GetDEM_uv,
// joinObj, rtga and rtgq, in its order, then the primitives these builds add:
//   1 AttachSelection, 2 collectmaps, 3 stripmapspath, 4 setmapspath,
//   the light-file collector,
//   eqNode, getMinBB, getMinBBPt, SelectOneFaceElements, DetachElements,
//   IntersectNode, WorldToScreen, intersectRayPlane, selectThinPolygons,
//   createHeightOfTri, rtg, Kalder, SelectFacesPoligon, BrevShowBitmap,
//   SelectFacesSpline, DeSelectFacesSpline, SelectFacesNumSpline,
//   DeSelectFacesNumSpline, SelDeSelSpline, SelectFacesZone, SelectVertsSpline,
//   BrevCollapseNode, BrevSetPivotNode, ResizeBitmap, SetPolyPoint,
//   SelectSimilarPolygon,
//   SetPivotNode, getNodeArea, getNodesVolume, hitNode, intersectPolyEx,
//   setSelectionPlane, createHalfCircleFace, optimazeSurface, putToSurface,
//   weldborderedge, srtg, SetFaceSelectionBySpline, SelectFacesbyArea, moveUWV.
// These builds have no TerrainCache class object.
#include "host/script/primitive.h"
#include "plugin/primitives.h"

namespace {

Primitive kalderPrimitive(KT("Kalder"), Kalder_cf, 0);

}  // namespace
