/*
 * Places nodes in the world and links them into a tree. Each node stores its own world transform
 * rather than one relative to its parent, so a move reaches descendants only when transformInWorld
 * walks down to them. Move and Rotate both build a world-space change and hand it to that method.
 * Transform calls also report their time to the Interface, which only records it: the results do
 * not vary with time.
 */
#include "host/scene/inode.h"

#include <algorithm>

#include "host/math/scale_rotation.h"
#include "host/scene/interface.h"

INode::INode(std::unique_ptr<Object> object, Text name)
    : name_(std::move(name)), object_(std::move(object)) {}

ObjectState INode::EvalWorldState(TimeValue t) {
    GetCOREInterface()->noteTime(t);
    return ObjectState{object_.get()};
}

Matrix3 INode::GetNodeTM(TimeValue t) const {
    GetCOREInterface()->noteTime(t);
    return nodeTM_;
}

void INode::SetNodeTM(TimeValue t, const Matrix3& tm) {
    GetCOREInterface()->noteTime(t);
    nodeTM_ = tm;
}

Matrix3 INode::objectOffset() const {
    Matrix3 axes;
    offsetScale_.q.MakeMatrix(axes);
    // Scale along the turned axes: into those axes, scale, and back.
    Matrix3 offset = Inverse(axes) * ScaleMatrix(offsetScale_.s) * axes;
    Matrix3 rotation;
    offsetRot_.MakeMatrix(rotation);
    return offset * rotation * TransMatrix(offsetPos_);
}

Matrix3 INode::GetObjectTM(TimeValue t) const {
    return objectOffset() * GetNodeTM(t);
}

void INode::Move(TimeValue t, const Matrix3& tmAxis, const Point3& val, bool, bool affectKids,
                 int pivMode, bool) {
    transformInWorld(t, TransMatrix(VectorTransform(tmAxis, val)), affectKids, pivMode);
}

void INode::Rotate(TimeValue t, const Matrix3& tmAxis, const Quat& val, bool localOrigin,
                   bool affectKids, int pivMode, bool) {
    Matrix3 axes;
    Quat(tmAxis).MakeMatrix(axes);
    Matrix3 turn;
    val.MakeMatrix(turn);
    const Point3 centre = localOrigin ? nodeTM_.GetTrans() : tmAxis.GetTrans();
    // Points are multiplied from the left, so this reads left to right: bring the centre to the
    // origin, enter the axes, turn, leave the axes, and put the centre back.
    const Matrix3 change = TransMatrix(-centre) * Inverse(axes) * turn * axes * TransMatrix(centre);
    transformInWorld(t, change, affectKids, pivMode);
}

void INode::transformInWorld(TimeValue t, const Matrix3& change, bool affectKids, int pivMode) {
    GetCOREInterface()->noteTime(t);
    const Matrix3 moved = nodeTM_ * change;
    if (pivMode == PIV_PIVOT_ONLY) {
        // The object keeps offset * nodeTM; children hold world transforms of
        // their own, so they stay by themselves.
        const Matrix3 offset = objectOffset() * nodeTM_ * Inverse(moved);
        // The new offset is a single matrix and must be split into the stored parts that
        // objectOffset multiplies together again. With identity transforms, a pivot moved by 5
        // along x gets an offset of -5, so the object stays at 0.
        const ScaleRotation split = splitScaleRotation(offset);
        offsetPos_ = offset.GetTrans();
        offsetRot_ = split.rotation;
        offsetScale_ = ScaleValue{split.scale, split.scaleAxes};
        nodeTM_ = moved;
        return;
    }
    nodeTM_ = moved;
    if (!affectKids)
        return;
    // The children get the same world-space change, not the parent's new transform, which keeps
    // their places relative to it.
    for (INode* child : children_)
        child->transformInWorld(t, change, true, PIV_NONE);
}

bool INode::IsHidden(int, bool) const {
    return hidden_;
}

void INode::EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) const {
    for (const auto& file : auxFiles_) {
        // One shared bit is enough: flags 0x6 reports files of kind 0x2 or 0x4, and flags 0
        // reports none.
        if (file.second & flags)
            callback.recordAsset(file.first);
    }
}

INode* INode::GetChildNode(int i) const {
    return i >= 0 && i < NumberOfChildren() ? children_[static_cast<size_t>(i)] : nullptr;
}

void INode::AttachChild(INode* child) {
    if (!child)
        return;
    // Walking up from this node to the root finds `child` if it is this node or an ancestor;
    // linking it then would close a loop.
    for (INode* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child)
            return;
    }
    // Detaching first keeps a node in one child list at a time. Attaching again to the same parent
    // moves it to the end of the list.
    child->detachFromParent();
    child->parent_ = this;
    children_.push_back(child);
}

void INode::detachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}
