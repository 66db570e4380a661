// Small trees the spatial-tree tests start from.
#pragma once

#include "geometry/bsp/bsp_point.h"
#include "geometry/bsp/bsp_tree.h"
#include "tests/geometry/spline_fixtures.h"

namespace bsp_test {

// A root whose box was grown by insertIfNew and whose items were then
// destroyed, so that insertIntoTree starts from an empty root of that box.
inline bspnode* emptyRoot(bsptree& tree, const Point3d& min = {-20, -20, 0},
                          const Point3d& max = {20, 20, 0}) {
    bspnode* root = tree.create<bspnode>(nullptr);
    root->insertIfNew(tree.create<bsppoint>(min, nullptr));
    root->insertIfNew(tree.create<bsppoint>(max, nullptr));
    root->deleteItems();
    return root;
}

// Tree coordinates are copied or computed in a few steps: 1e-9 is exact enough.
inline void expectPoint(const Point3d& actual, const Point3d& expected) {
    spline_test::expectNear(actual, expected, 1e-9);
}

}  // namespace bsp_test
