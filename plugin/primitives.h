// The functions behind the registered primitives: each takes the call's
// argument vector and count and returns a script value, never null.
#pragma once

#include "host/script/value.h"

Value* rtg_cf(Value** arg_list, int count);
Value* rtga_cf(Value** arg_list, int count);
Value* rtgq_cf(Value** arg_list, int count);
Value* AttachSelection_cf(Value** arg_list, int count);
Value* Kalder_cf(Value** arg_list, int count);
Value* collectmaps_cf(Value** arg_list, int count);
Value* stripmapspath_cf(Value** arg_list, int count);
Value* setmapspath_cf(Value** arg_list, int count);
Value* eqNode_cf(Value** arg_list, int count);
Value* getMinBB_cf(Value** arg_list, int count);
Value* getMinBBPt_cf(Value** arg_list, int count);
Value* IntersectNode_cf(Value** arg_list, int count);
Value* WorldToScreen_cf(Value** arg_list, int count);
Value* intersectRayPlane_cf(Value** arg_list, int count);
Value* SelectFacesPoligon_cf(Value** arg_list, int count);
Value* SelectFacesSpline_cf(Value** arg_list, int count);
Value* DeSelectFacesSpline_cf(Value** arg_list, int count);
Value* SelectFacesNumSpline_cf(Value** arg_list, int count);
Value* DeSelectFacesNumSpline_cf(Value** arg_list, int count);
Value* SelDeSelSpline_cf(Value** arg_list, int count);
Value* SelectFacesZone_cf(Value** arg_list, int count);
Value* SelectVertsSpline_cf(Value** arg_list, int count);
Value* createTerrainCache_cf(Value** arg_list, int count);
Value* addToTerrainCache_cf(Value** arg_list, int count);
Value* initTerrainCache_cf(Value** arg_list, int count);
Value* releaseTerrainCache_cf(Value** arg_list, int count);
Value* IntersectTerrain_cf(Value** arg_list, int count);
Value* BrevCollapseNode_cf(Value** arg_list, int count);
Value* BrevSetPivotNode_cf(Value** arg_list, int count);
// Makes a node's face orientation consistent (see unifyPolyNormals and
// unifyMeshNormals) and returns ok; no release registers it.
Value* checkNormals_cf(Value** arg_list, int count);
Value* SelectOneFaceElements_cf(Value** arg_list, int count);
Value* DetachElements_cf(Value** arg_list, int count);
// Built for the first builds only.
Value* GetDEM_uv_cf(Value** arg_list, int count);
Value* joinObj_cf(Value** arg_list, int count);
Value* selectThinPolygons_cf(Value** arg_list, int count);
Value* createHeightOfTri_cf(Value** arg_list, int count);
Value* SetPolyPoint_cf(Value** arg_list, int count);
Value* SelectSimilarPolygon_cf(Value** arg_list, int count);
Value* ResizeBitmap_cf(Value** arg_list, int count);
Value* BrevShowBitmap_cf(Value** arg_list, int count);
// Registered by the later builds only.
Value* SetPivotNode_cf(Value** arg_list, int count);
Value* getNodeArea_cf(Value** arg_list, int count);
Value* getNodesVolume_cf(Value** arg_list, int count);
Value* SetFaceSelectionBySpline_cf(Value** arg_list, int count);
Value* SelectFacesbyArea_cf(Value** arg_list, int count);
Value* srtg_cf(Value** arg_list, int count);
Value* intersectPolyEx_cf(Value** arg_list, int count);
Value* hitNode_cf(Value** arg_list, int count);
Value* moveUWV_cf(Value** arg_list, int count);
Value* setSelectionPlane_cf(Value** arg_list, int count);
Value* createHalfCircleFace_cf(Value** arg_list, int count);
Value* optimazeSurface_cf(Value** arg_list, int count);
Value* putToSurface_cf(Value** arg_list, int count);
Value* weldborderedge_cf(Value** arg_list, int count);

// IntersectNode; with `frontAhead` only faces seen from their front ahead of
// the ray origin are hit (the form of releases from 22000 on).
Value* intersectNodeValue(Value** arg_list, int count, bool frontAhead);

// The forms of releases from 22000 on, registered under the names of the
// first forms above.
namespace later {
Value* SelectFacesSpline_cf(Value** arg_list, int count);
Value* DeSelectFacesSpline_cf(Value** arg_list, int count);
Value* IntersectNode_cf(Value** arg_list, int count);
Value* getMinBB_cf(Value** arg_list, int count);
Value* eqNode_cf(Value** arg_list, int count);
// rtg without and (from 22000 on) with the `angle:` keyword.
Value* rtg_cf(Value** arg_list, int count);
Value* rtgWithAngle_cf(Value** arg_list, int count);
// AttachSelection that also merges shapes (from 22000 on).
Value* AttachSelection_cf(Value** arg_list, int count);
}  // namespace later
