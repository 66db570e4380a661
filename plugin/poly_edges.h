// Edge questions and edge selections that several poly primitives share.
#pragma once

#include "host/scene/mn_mesh.h"

// The first corner of the face that is neither end of the edge; -1 for no
// face, a face without corners or none found.
int oppositeFaceVertex(const MNMesh& mesh, const MNEdge& edge, int face);

// Clears the selection of every edge, then selects every live edge with a
// face on one side only. Vertex selections are left as they are.
void selectBorderEdges(MNMesh& mesh);

// Selects both ends of every live selected edge; vertices selected before
// stay selected.
void selectVerticesOfSelectedEdges(MNMesh& mesh);
