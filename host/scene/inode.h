// A scene node: a name, a place in the node hierarchy, the node transform
// (its pivot in world space), the object offset (where the object sits
// relative to the pivot), a hidden flag, a material, the object it carries
// (which it owns) and the auxiliary files it refers to.
#pragma once

#include <memory>
#include <vector>

#include "host/math/matrix3.h"
#include "host/math/quat.h"
#include "host/scene/asset.h"
#include "host/scene/mtl.h"
#include "host/scene/object.h"
#include "host/win/win_shim.h"

// Kinds of a node's auxiliary files, as flag bits.
constexpr DWORD AUX_FILES_INACTIVE = 0x1;  // used by parts that are switched off
constexpr DWORD AUX_FILES_VIEWPORT = 0x2;  // used to draw the viewports
constexpr DWORD AUX_FILES_RENDER = 0x4;    // used to render

// A scale along axes turned by a rotation.
struct ScaleValue {
    Point3 s{1.0f, 1.0f, 1.0f};
    Quat q;
};

// What Move and Rotate act on: the node with its geometry, or only its pivot.
constexpr int PIV_NONE = 0;
constexpr int PIV_PIVOT_ONLY = 1;

class INode {
  public:
    // Nodes are made and deleted by the Interface.
    INode(std::unique_ptr<Object> object, Text name);
    INode(const INode&) = delete;
    INode& operator=(const INode&) = delete;

    const TextChar* GetName() const { return name_.c_str(); }
    void SetName(TextView name) { name_ = Text(name); }

    // The object the node carries (null for the root); replacing it deletes
    // the old one.
    Object* GetObjectRef() const { return object_.get(); }
    void SetObjectRef(std::unique_ptr<Object> object) { object_ = std::move(object); }
    // The object at the end of the node's pipeline at time t. The scene has no
    // modifiers, so this is the node's own object, hidden or not.
    ObjectState EvalWorldState(TimeValue t);

    // The node transform: the pivot's frame in world space.
    Matrix3 GetNodeTM(TimeValue t) const;
    void SetNodeTM(TimeValue t, const Matrix3& tm);
    // The object offset, applied before the node transform.
    Point3 GetObjOffsetPos() const { return offsetPos_; }
    void SetObjOffsetPos(const Point3& p) { offsetPos_ = p; }
    Quat GetObjOffsetRot() const { return offsetRot_; }
    void SetObjOffsetRot(const Quat& q) { offsetRot_ = q; }
    ScaleValue GetObjOffsetScale() const { return offsetScale_; }
    void SetObjOffsetScale(const ScaleValue& s) { offsetScale_ = s; }
    // Object to world: the offset (scale along its axes, then rotation, then
    // position) followed by the node transform.
    Matrix3 GetObjectTM(TimeValue t) const;
    // The same after world-space modifiers; the scene has none.
    Matrix3 GetObjTMAfterWSM(TimeValue t) const { return GetObjectTM(t); }

    // Moves by `val` given in the axes of `tmAxis` (its 3x3 part, scale
    // included, takes `val` to world space). With PIV_PIVOT_ONLY only the
    // pivot moves: the object offset takes up the change, so the geometry and
    // the children keep their world place. With PIV_NONE the node moves with
    // its geometry, and its descendants with it when `affectKids`. The scene
    // has no transform locks; `localOrigin` and `ignoreLocks` are taken for
    // the host's form of the call.
    void Move(TimeValue t, const Matrix3& tmAxis, const Point3& val, bool localOrigin = false,
              bool affectKids = true, int pivMode = PIV_NONE, bool ignoreLocks = false);
    // Rotates by `val` about the axes of `tmAxis` (its rotation part), around
    // the node's own pivot when `localOrigin`, else around tmAxis's origin.
    // `pivMode` and `affectKids` as for Move; a pivot-only turn is taken up
    // by the offset's rotation (and axis scale, for a node scaled unequally),
    // so the geometry stays to single-precision round-off.
    void Rotate(TimeValue t, const Matrix3& tmAxis, const Quat& val, bool localOrigin = false,
                bool affectKids = true, int pivMode = PIV_NONE, bool ignoreLocks = false);

    // Tells the node its transforms changed. The scene caches no transforms,
    // so there is nothing to drop.
    void InvalidateTM() {}

    // The hide flags and the renderer question are accepted for the host's
    // form of the call; only the node's own hidden flag counts.
    bool IsHidden(int hideFlags = 0, bool forRenderer = false) const;
    void Hide(bool hidden) { hidden_ = hidden; }

    // The colour the node is drawn in as a wire, red in the low byte, then
    // green and blue (0x00BBGGRR); a new node is black.
    DWORD GetWireColor() const { return wireColor_; }
    void SetWireColor(DWORD color) { wireColor_ = color; }

    Mtl* GetMtl() const { return material_.get(); }
    void SetMtl(std::shared_ptr<Mtl> material) { material_ = std::move(material); }

    // Tells `callback` each auxiliary file whose kind is in `flags`, in the
    // order they were added.
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) const;
    // Adds an auxiliary file of one kind (stand-in configuration: a light's
    // photometric web file, for instance).
    void addAuxFile(const AssetUser& file, DWORD kind = AUX_FILES_RENDER) {
        auxFiles_.emplace_back(file, kind);
    }

    INode* GetParentNode() const { return parent_; }
    int NumberOfChildren() const { return static_cast<int>(children_.size()); }
    // The child at index i, or null outside 0 .. NumberOfChildren() - 1.
    INode* GetChildNode(int i) const;
    // Makes `child` a child of this node, taking it from its former parent;
    // attaching a node to itself or to one of its descendants does nothing.
    void AttachChild(INode* child);
    bool IsRootNode() const { return root_; }

  private:
    friend class Interface;
    void detachFromParent();
    // Applies a world-space change after the node transform (see Move).
    void transformInWorld(TimeValue t, const Matrix3& change, bool affectKids, int pivMode);
    Matrix3 objectOffset() const;

    Text name_;
    std::unique_ptr<Object> object_;
    Matrix3 nodeTM_;
    Point3 offsetPos_;
    Quat offsetRot_;
    ScaleValue offsetScale_;
    bool hidden_ = false;
    bool root_ = false;
    DWORD wireColor_ = 0;
    std::shared_ptr<Mtl> material_;
    std::vector<std::pair<AssetUser, DWORD>> auxFiles_;
    INode* parent_ = nullptr;
    std::vector<INode*> children_;
};
