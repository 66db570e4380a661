#include "extensions/geometry/bst/bst_delaunay_mesh.h"

#include <utility>

#include "extensions/geometry/bst/bst_predicates.h"

DelaunayMesh::DelaunayMesh(const std::vector<Point3d>& points)
    : points_(points), edgeOut_(points.size(), -1) {
    const int n = static_cast<int>(points.size());
    if (n < 2)
        return;
    // A triangulation of n points has at most 3n edges; merging deletes
    // edges as it makes others, and their records are used again.
    next_.reserve(4 * 3 * static_cast<size_t>(n));
    origin_.reserve(next_.capacity());
    triangulate(0, n - 1);
    for (int e = 0; e < static_cast<int>(origin_.size()); e += 2) {
        if (origin_[e] >= 0)
            edgeOut_[origin_[e]] = e;
    }
}

int DelaunayMesh::edgeBetween(int a, int b) const {
    const int start = edgeOut_[a];
    if (start < 0)
        return -1;
    int e = start;
    do {
        if (destination(e) == b)
            return e;
        e = nextAboutOrigin(e);
    } while (e != start);
    return -1;
}

bool DelaunayMesh::triangleRightOf(int edge, int& toThird, int& fromThird) const {
    const int back = symmetric(edge);
    toThird = nextAboutLeft(back);
    fromThird = nextAboutLeft(toThird);
    // The face left of the reversed edge is a triangle when three steps
    // close it and it turns counterclockwise (the outer face of a hull of
    // three turns clockwise).
    return nextAboutLeft(fromThird) == back &&
           orientationSign(points_[origin(back)], points_[origin(toThird)],
                           points_[origin(fromThird)]) > 0;
}

int DelaunayMesh::makeEdge(int from, int to) {
    int e;
    if (!freeRecords_.empty()) {
        e = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        e = static_cast<int>(next_.size());
        next_.resize(next_.size() + 4);
        origin_.resize(origin_.size() + 4, -1);
    }
    next_[e] = e;
    next_[e + 1] = e + 3;
    next_[e + 2] = e + 2;
    next_[e + 3] = e + 1;
    origin_[e] = from;
    origin_[e + 2] = to;
    return e;
}

void DelaunayMesh::splice(int a, int b) {
    const int alpha = rotated(next_[a]), beta = rotated(next_[b]);
    std::swap(next_[a], next_[b]);
    std::swap(next_[alpha], next_[beta]);
}

int DelaunayMesh::connect(int a, int b) {
    const int e = makeEdge(destination(a), origin(b));
    splice(e, nextAboutLeft(a));
    splice(symmetric(e), b);
    return e;
}

void DelaunayMesh::remove(int e) {
    splice(e, previousAboutOrigin(e));
    splice(symmetric(e), previousAboutOrigin(symmetric(e)));
    const int record = e & ~3;
    origin_[record] = origin_[record + 2] = -1;
    freeRecords_.push_back(record);
}

bool DelaunayMesh::rightOf(int point, int edge) const {
    return orientationSign(points_[point], points_[destination(edge)], points_[origin(edge)]) > 0;
}

bool DelaunayMesh::leftOf(int point, int edge) const {
    return orientationSign(points_[point], points_[origin(edge)], points_[destination(edge)]) > 0;
}

bool DelaunayMesh::inCircle(int a, int b, int c, int d) const {
    return d != a && d != b && d != c &&
           inCircleSignTieBroken(points_[a], points_[b], points_[c], points_[d]) > 0;
}

DelaunayMesh::HullEnds DelaunayMesh::triangulate(int first, int last) {
    if (last - first < 3)
        return triangulateFew(first, last);
    const int middle = first + (last - first + 1) / 2;
    const HullEnds left = triangulate(first, middle - 1);
    return merge(left, triangulate(middle, last));
}

// Two points make an edge; three make a triangle, or two edges when they lie
// on a line.
DelaunayMesh::HullEnds DelaunayMesh::triangulateFew(int first, int last) {
    const int a = makeEdge(first, first + 1);
    if (last == first + 1)
        return {a, symmetric(a)};
    const int b = makeEdge(first + 1, last);
    splice(symmetric(a), b);
    const int turn = orientationSign(points_[first], points_[first + 1], points_[last]);
    if (turn > 0) {
        connect(b, a);
        return {a, symmetric(b)};
    }
    if (turn < 0) {
        const int c = connect(b, a);
        return {symmetric(c), c};
    }
    return {a, symmetric(b)};
}

int DelaunayMesh::firstUnbroken(int candidate, int base, bool counterclockwise) {
    if (!rightOf(destination(candidate), base))
        return candidate;
    const auto step = [&](int e) {
        return counterclockwise ? nextAboutOrigin(e) : previousAboutOrigin(e);
    };
    while (inCircle(destination(base), origin(base), destination(candidate),
                    destination(step(candidate)))) {
        const int next = step(candidate);
        remove(candidate);
        candidate = next;
    }
    return candidate;
}

// Joins two triangulations side by side (every point of `left` before every
// point of `right`): from their lower common tangent upward, each step
// removes the edges whose circle the new cross edge's candidate breaks, then
// takes the candidate of the side whose circle holds no other.
DelaunayMesh::HullEnds DelaunayMesh::merge(HullEnds left, HullEnds right) {
    int leftInner = left.rightmostOut, rightInner = right.leftmostOut;
    int leftOuter = left.leftmostOut, rightOuter = right.rightmostOut;
    for (;;) {
        if (leftOf(origin(rightInner), leftInner))
            leftInner = nextAboutLeft(leftInner);
        else if (rightOf(origin(leftInner), rightInner))
            rightInner = previousAboutRight(rightInner);
        else
            break;
    }
    int base = connect(symmetric(rightInner), leftInner);
    if (origin(leftInner) == origin(leftOuter))
        leftOuter = symmetric(base);
    if (origin(rightInner) == origin(rightOuter))
        rightOuter = base;
    const auto valid = [&](int e) { return rightOf(destination(e), base); };
    for (;;) {
        const int leftCandidate = firstUnbroken(nextAboutOrigin(symmetric(base)), base, true);
        const int rightCandidate = firstUnbroken(previousAboutOrigin(base), base, false);
        const bool leftValid = valid(leftCandidate), rightValid = valid(rightCandidate);
        if (!leftValid && !rightValid)
            break;
        if (!leftValid ||
            (rightValid && inCircle(destination(leftCandidate), origin(leftCandidate),
                                    origin(rightCandidate), destination(rightCandidate))))
            base = connect(rightCandidate, symmetric(base));
        else
            base = connect(symmetric(base), symmetric(leftCandidate));
    }
    return {leftOuter, rightOuter};
}
