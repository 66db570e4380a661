// bspnode: a node of the spatial tree of the XY plane, and the base of the
// primitives the tree holds (points, edges, spline segments, faces). A tree
// node lists every primitive overlapping its box; a primitive lists its parts.
//
// Ownership: every node, primitive and coordinate triple belongs to the
// bsptree arena that created it (bsp_tree.h); item lists, parent, child and
// bucket pointers only refer. Item lists grow while the tree is worked on, so
// walk them by index and hold no reference into one across a call.
//
// How a root gets its box: a root starts with an invalid box, which grows
// with each item added by insertIfNew; split() then halves it for the
// children, and insertIntoTree ignores items that do not overlap the box.
#pragma once

#include <QVector>

#include "geometry/bsp/bsp_box.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/point3d.h"

class bsptree;
struct Ray3d;

// Made only by bsptree::create, so that every node is made in an arena; the
// constructors of the node classes take it first.
class bspkey {
  public:
    bsptree& tree() const { return m_tree; }

  private:
    friend class bsptree;
    explicit bspkey(bsptree& tree) : m_tree(tree) {}
    bsptree& m_tree;
};

class bspnode : public QVector<bspnode*>, public CustomFlag {
  public:
    // The kinds type() answers.
    enum Kind : int { NodeKind = 0, PointKind = 1, EdgeKind = 3, SegmentKind = 4, FaceKind = 5 };
    // The bucket table: 10000 buckets of 50 units of radius.
    static constexpr int kBucketCount = 10000;
    static constexpr int kBucketWidth = 50;
    // Flag bit of an edge: a point it is split at moves onto the edge.
    static constexpr int kSnapToEdge = 2;

    // Depth 1 without a parent, else the parent's depth + 1.
    bspnode(const bspkey& key, bspnode* parent);
    virtual ~bspnode();
    bspnode(const bspnode&) = delete;
    bspnode& operator=(const bspnode&) = delete;

    // The node that last adopted this one; null for a root.
    bspnode* parent = nullptr;
    // Both null for a leaf; split() makes both.
    bspnode* firstChild = nullptr;
    bspnode* secondChild = nullptr;
    int depth = 1;
    // Distance of a primitive's centre from the origin (0 for a plain node);
    // the key of the bucket table.
    double radius = 0.0;

    // ---- the operations each kind answers ----

    // NodeKind for a plain node.
    virtual int type() const;
    virtual const bspbox& box() const;
    // True when some item overlaps `n`'s box; false without items.
    virtual bool overlaps(const bspnode* n) const;
    // True for primitives with length or area (edges, segments, faces).
    virtual bool hasExtent() const;
    // True when some item's intersect(n, split) is true (the first ends the
    // search). With `split` the primitives are cut at their crossings.
    virtual bool intersect(bspnode* n, bool split);
    // True when some item's ray hit is true; `hit` gets it.
    virtual bool intersectRay(const Ray3d& ray, Point3d& hit);
    virtual bool isFace() const;
    // Geometric equality: same kind and item count, and every item the same
    // as some item of `n` (in any order); true when both have no items.
    virtual bool isSame(const bspnode* n) const;
    // Same kind, same item count, and every item of this node listed by `n`.
    virtual bool isIdentical(const bspnode* n) const;
    // Item i, or null for i outside the list.
    virtual bspnode* item(int i) const;
    // When `n` is of the same kind: its box and a copy of its item list (the
    // pointers); otherwise nothing.
    virtual void assign(const bspnode* n);
    // Item i's vertex(i) (the coordinates of a point item); null for i
    // outside the list or a null item.
    virtual Point3d* vertex(int i) const;
    // Whether intersect() handles nodes of `kind`; when not, a caller asks
    // the other node instead (see intersectEitherWay).
    virtual bool intersectsKind(int kind) const;

    // ---- node operations ----

    bsptree& tree() const { return m_tree; }
    void setRadius(double r) { radius = r; }
    // ORs `mask` into the flag word of every item.
    void setItemFlags(int mask);
    // Without `topmost`: the parent, or this node without one. With it: the
    // topmost ancestor (a node that is its own parent ends the climb, and so
    // does a climb longer than the arena, which only a loop can make).
    bspnode* ancestor(bool topmost);
    // Unless findIdentical(x): grows the box by x's box, becomes x's parent
    // and appends x. True when x was appended; false for null.
    bool insertIfNew(bspnode* x);
    // Makes two children (upper and lower half of the box, across y at odd
    // depth, across x at even) and passes every item to both with
    // insertIntoTree, splitting allowed. The items stay listed here too.
    void split();
    // True when this node or an item below it (searched in order) is
    // identical to x. With a bucket table only the bucket of x's radius is
    // searched; a radius outside [0, 500000) or not finite has none (false).
    bool findIdentical(const bspnode* x) const;
    // Drops the present bucket table; with `enable` makes a new one of
    // kBucketCount empty plain nodes.
    void setBuckets(bool enable);
    bspnode* bucketNode() const { return m_buckets; }
    // The items that are faces are asked for a ray hit in order; true at the
    // first hit. `hit` may be written by a face the ray misses (see
    // Ray3d::intersectTriangle).
    bool rayHitFaces(const Ray3d& ray, Point3d& hit) const;
    // Destroys every item of this node through the arena: each is taken out
    // of every list and pointer of the arena, then freed. The list is empty
    // afterwards; the items' own parts stay.
    void deleteItems();
    // Destroys this node through the arena (taken out of every list and
    // pointer, freed with its bucket table); its items stay. The node must
    // not be used afterwards.
    void destroy();

  protected:
    bspbox m_box;

  private:
    friend class bsptree;  // clears bucket pointers to destroyed nodes
    bsptree& m_tree;
    bspnode* m_buckets = nullptr;
};
