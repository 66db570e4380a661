// The registration table of the later builds (host releases 16000 and up),
// in construction order, which is the order the host sees the names defined
// (and, reversed, undefined): the first builds' table without the
// terrain-cache primitives, GetDEM_uv, joinObj, rtga and rtgq, then the
// fourteen these builds add:
//   AttachSelection, collectmaps, stripmapspath, setmapspath,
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
#include "plugin/light_file_collector.h"
#include "plugin/primitives.h"

namespace {

// Releases from 22000 on have a form of their own that also merges shapes.
#if KALDER_GENERATION <= 3
Primitive attachSelectionPrimitive(KT("AttachSelection"), AttachSelection_cf, 0);
#else
Primitive attachSelectionPrimitive(KT("AttachSelection"), later::AttachSelection_cf, 0);
#endif
Primitive collectmapsPrimitive(KT("collectmaps"), collectmaps_cf, 0);
Primitive stripmapspathPrimitive(KT("stripmapspath"), stripmapspath_cf, 0);
Primitive setmapspathPrimitive(KT("setmapspath"), setmapspath_cf, 0);

}  // namespace

// Built here, between the map-path primitives and the rest of the table.
EnumLightDistFileCallBack lightFileCollector;

namespace {

// Releases up to 21000 keep the first builds' forms of eqNode and getMinBB;
// the library's later oriented box and point match stand behind them. Later
// ones also compare sizes, and box selections.
#if KALDER_GENERATION <= 3
Primitive eqNodePrimitive(KT("eqNode"), eqNode_cf, 0);
Primitive getMinBBPrimitive(KT("getMinBB"), getMinBB_cf, 0);
#else
Primitive eqNodePrimitive(KT("eqNode"), later::eqNode_cf, 0);
Primitive getMinBBPrimitive(KT("getMinBB"), later::getMinBB_cf, 0);
#endif
Primitive getMinBBPtPrimitive(KT("getMinBBPt"), getMinBBPt_cf, 0);
Primitive selectOneFaceElementsPrimitive(KT("SelectOneFaceElements"), SelectOneFaceElements_cf, 0);
Primitive detachElementsPrimitive(KT("DetachElements"), DetachElements_cf, 0);
// Releases from 22000 on hit only faces seen from their front ahead of the ray.
#if KALDER_GENERATION <= 3
Primitive intersectNodePrimitive(KT("IntersectNode"), IntersectNode_cf, 0);
#else
Primitive intersectNodePrimitive(KT("IntersectNode"), later::IntersectNode_cf, 0);
#endif
Primitive worldToScreenPrimitive(KT("WorldToScreen"), WorldToScreen_cf, 0);
Primitive intersectRayPlanePrimitive(KT("intersectRayPlane"), intersectRayPlane_cf, 0);
Primitive selectThinPolygonsPrimitive(KT("selectThinPolygons"), selectThinPolygons_cf, 0);
Primitive createHeightOfTriPrimitive(KT("createHeightOfTri"), createHeightOfTri_cf, 0);
// Releases from 22000 on also take a smallest angle.
#if KALDER_GENERATION <= 3
Primitive rtgPrimitive(KT("rtg"), later::rtg_cf, 0);
#else
Primitive rtgPrimitive(KT("rtg"), later::rtgWithAngle_cf, 0);
#endif
Primitive kalderPrimitive(KT("Kalder"), Kalder_cf, 0);
Primitive selectFacesPoligonPrimitive(KT("SelectFacesPoligon"), SelectFacesPoligon_cf, 0);
Primitive brevShowBitmapPrimitive(KT("BrevShowBitmap"), BrevShowBitmap_cf, 0);
// Releases up to 21000 keep the first builds' forms of these two; later ones
// select through the shared spline selection.
#if KALDER_GENERATION <= 3
Primitive selectFacesSplinePrimitive(KT("SelectFacesSpline"), SelectFacesSpline_cf, 0);
Primitive deSelectFacesSplinePrimitive(KT("DeSelectFacesSpline"), DeSelectFacesSpline_cf, 0);
#else
Primitive selectFacesSplinePrimitive(KT("SelectFacesSpline"), later::SelectFacesSpline_cf, 0);
Primitive deSelectFacesSplinePrimitive(KT("DeSelectFacesSpline"), later::DeSelectFacesSpline_cf, 0);
#endif
Primitive selectFacesNumSplinePrimitive(KT("SelectFacesNumSpline"), SelectFacesNumSpline_cf, 0);
Primitive deSelectFacesNumSplinePrimitive(KT("DeSelectFacesNumSpline"), DeSelectFacesNumSpline_cf,
                                          0);
Primitive selDeSelSplinePrimitive(KT("SelDeSelSpline"), SelDeSelSpline_cf, 0);
Primitive selectFacesZonePrimitive(KT("SelectFacesZone"), SelectFacesZone_cf, 0);
Primitive selectVertsSplinePrimitive(KT("SelectVertsSpline"), SelectVertsSpline_cf, 0);
Primitive brevCollapseNodePrimitive(KT("BrevCollapseNode"), BrevCollapseNode_cf, 0);
Primitive brevSetPivotNodePrimitive(KT("BrevSetPivotNode"), BrevSetPivotNode_cf, 0);
Primitive resizeBitmapPrimitive(KT("ResizeBitmap"), ResizeBitmap_cf, 0);
Primitive setPolyPointPrimitive(KT("SetPolyPoint"), SetPolyPoint_cf, 0);
Primitive selectSimilarPolygonPrimitive(KT("SelectSimilarPolygon"), SelectSimilarPolygon_cf, 0);
Primitive setPivotNodePrimitive(KT("SetPivotNode"), SetPivotNode_cf, 0);
Primitive getNodeAreaPrimitive(KT("getNodeArea"), getNodeArea_cf, 0);
Primitive getNodesVolumePrimitive(KT("getNodesVolume"), getNodesVolume_cf, 0);
Primitive hitNodePrimitive(KT("hitNode"), hitNode_cf, 0);
Primitive intersectPolyExPrimitive(KT("intersectPolyEx"), intersectPolyEx_cf, 0);
Primitive setSelectionPlanePrimitive(KT("setSelectionPlane"), setSelectionPlane_cf, 0);
Primitive createHalfCircleFacePrimitive(KT("createHalfCircleFace"), createHalfCircleFace_cf, 0);
Primitive optimazeSurfacePrimitive(KT("optimazeSurface"), optimazeSurface_cf, 0);
Primitive putToSurfacePrimitive(KT("putToSurface"), putToSurface_cf, 0);
Primitive weldborderedgePrimitive(KT("weldborderedge"), weldborderedge_cf, 0);
Primitive srtgPrimitive(KT("srtg"), srtg_cf, 0);
Primitive setFaceSelectionBySplinePrimitive(KT("SetFaceSelectionBySpline"),
                                            SetFaceSelectionBySpline_cf, 0);
Primitive selectFacesbyAreaPrimitive(KT("SelectFacesbyArea"), SelectFacesbyArea_cf, 0);
Primitive moveUWVPrimitive(KT("moveUWV"), moveUWV_cf, 0);

}  // namespace
