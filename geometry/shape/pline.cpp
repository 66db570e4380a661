#include "geometry/shape/pline.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/matrix3d.h"

void PLine::boundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max,
                        const Matrix3d* m) {
    for (int i = 0; i < points.size(); ++i) {
        const Point3d p = m ? transformPoint(points[i], *m) : points[i];
        if (i == 0) {
            min = max = p;
        } else {
            extendBox(p, min, max);
        }
    }
}

void PLine::transform(const Matrix3d& m) {
    for (Point3d& p : *this)
        p = transformPoint(p, m);
}

void PLine::rotate(int n, bool forward) {
    // A whole turn changes nothing, so only the remainder is moved; an empty
    // line has nothing to move.
    if (isEmpty() || n <= 0)
        return;
    const int k = forward ? n % size() : size() - n % size();
    std::rotate(begin(), begin() + k, end());
    if (sourceIndex.size() == size())
        std::rotate(sourceIndex.begin(), sourceIndex.begin() + k, sourceIndex.end());
}

double PLine::length() const {
    double sum = 0.0;
    for (int i = 0; i + 1 < size(); ++i)
        sum += (at(i + 1) - at(i)).length();
    return sum;
}

bool PLine::contains(const Point3d& p) const {
    const int n = size();
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        const Point3d& a = at(i);
        const Point3d& b = at((i + 1) % n);
        // Half-open in y: a vertex at p's height counts for one of its two
        // edges, a horizontal edge for none.
        if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
            const double x = (p.y - a.y) / (b.y - a.y) * (b.x - a.x) + a.x;
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}
