#include "host/scene/inode.h"

#include <algorithm>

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

Matrix3 INode::GetObjectTM(TimeValue t) const {
    Matrix3 axes;
    offsetScale_.q.MakeMatrix(axes);
    // Scale along the turned axes: into those axes, scale, and back.
    Matrix3 offset = Inverse(axes) * ScaleMatrix(offsetScale_.s) * axes;
    Matrix3 rotation;
    offsetRot_.MakeMatrix(rotation);
    offset = offset * rotation * TransMatrix(offsetPos_);
    return offset * GetNodeTM(t);
}

bool INode::IsHidden(int, bool) const {
    return hidden_;
}

void INode::EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) const {
    for (const auto& file : auxFiles_) {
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
    for (INode* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child)
            return;
    }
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
