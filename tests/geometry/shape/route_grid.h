// A network of ways on a jittered square grid, for the route search's tests
// and benchmark: junctions near (10 i, 10 j), each joined to its right and
// upper neighbours by a way bowed sideways by a random amount, so that
// lengths differ and shortest routes are unique in practice.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

struct JitteredGrid {
    int size;
    Shape network;
    std::vector<Point3d> junctions;  // by i * size + j

    JitteredGrid(int n, unsigned seed) : size(n) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> jitter(-3, 3);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                junctions.emplace_back(10.0 * i + jitter(random), 10.0 * j + jitter(random), 0);
        }
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i + 1 < n)
                    addWay(at(i, j), at(i + 1, j), jitter(random));
                if (j + 1 < n)
                    addWay(at(i, j), at(i, j + 1), jitter(random));
            }
        }
        network.buildRouteGraph(false, 0.01);
    }

    const Point3d& at(int i, int j) const { return junctions[static_cast<size_t>(i * size + j)]; }

    // The graph's node index of the junction at `p`, or -1.
    int nodeAt(const Point3d& p) const {
        for (int k = 0; k < network.nodeCount(); ++k) {
            if ((network.nodePosition(k) - p).length() < 1e-9)
                return k;
        }
        return -1;
    }

  private:
    void addWay(const Point3d& a, const Point3d& b, double bow) {
        const Point3d d = b - a;
        auto way = std::make_unique<Spline>();
        way->addPoint(a);
        way->addPoint((a + b) * 0.5 + Point3d(-d.y, d.x, 0) * (bow / 10));
        way->addPoint(b);
        way->updateLengths();
        network.addSpline(std::move(way));
    }
};
