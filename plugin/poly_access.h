// How the poly primitives reach a node's editable poly, and the flag bits
// they keep on its components beside the host's selection and dead bits.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/poly_object.h"
#include "plugin/scene_access.h"

// Bit 24: a primitive's own mark (faces to cluster, handled border vertices,
// thin faces, edges to split).
constexpr std::uint32_t MN_MARK = 0x1000000;
// Bit 25: vertices in the height-blending zone of a joined border.
constexpr std::uint32_t MN_BLEND_ZONE = 0x2000000;

// Clears `mask` on every vertex, edge or face of the list.
template <class Component>
void clearFlags(std::vector<Component>& components, std::uint32_t mask) {
    for (Component& component : components)
        component.flags &= ~mask;
}

// What a node evaluates to, seen as an editable poly.
struct NodePoly {
    // The evaluated object is geometry.
    bool geometric = false;
    // The evaluated object when it is an editable poly (the node's own), else null.
    PolyObject* poly = nullptr;
};

// Evaluates the node's world state at t (hidden nodes too).
NodePoly evalNodePoly(INode* node, TimeValue t);
