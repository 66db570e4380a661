// The active viewport: the graphics window it draws into (whose window
// rectangle is the viewport's size in pixels), its field of view and its
// world-to-view transform. The eye sits at the view's origin and looks along
// its -Z axis, with +X to the right and +Y up. Methods in lower camel case
// exist only in the stand-in, so that tests can set up a view.
#pragma once

#include "host/math/matrix3.h"
#include "host/scene/hit_region.h"
#include "host/win/window_rect.h"

// Render-limit bits of a graphics window.
constexpr DWORD GW_ILLUM = 0x2;
constexpr DWORD GW_BACKCULL = 0x100;
constexpr DWORD GW_PICK = 0x1000;

// What a graphics window draws with; the stand-in draws nothing, so a
// material carries no data.
class Material {};

// A window's drawing state as hit tests read it: the transform that places
// what is drawn (object to world), the render limits, the hit region and
// whether anything was hit since the hit code was cleared.
class GraphicsWindow {
  public:
    HWND getHWnd() { return &window_; }

    void setTransform(const Matrix3& tm) { transform_ = tm; }
    const Matrix3& getTransform() const { return transform_; }
    DWORD getRndLimits() const { return rndLimits_; }
    void setRndLimits(DWORD limits) { rndLimits_ = limits; }
    void setHitRegion(const HitRegion* region) { hitRegion_ = region ? *region : HitRegion(); }
    const HitRegion& getHitRegion() const { return hitRegion_; }
    void clearHitCode() { hit_ = false; }
    void setHitCode(bool hit) { hit_ = hit; }
    bool checkHitCode() const { return hit_; }
    Material* getMaterial() { return &material_; }

    // The window's size and the view it draws: its field of view (radians,
    // horizontal) and its world-to-view transform.
    const RECT& windowRect() const { return window_.rect; }
    float fieldOfView() const { return fov_; }
    const Matrix3& worldToView() const { return affineTM_; }

  private:
    friend class ViewExp;
    HWND__ window_;
    float fov_ = 0.0f;
    Matrix3 affineTM_;
    Matrix3 transform_;
    DWORD rndLimits_ = GW_ILLUM;
    HitRegion hitRegion_;
    bool hit_ = false;
    Material material_;
};

class ViewExp {
  public:
    ViewExp() { resetView(); }

    GraphicsWindow* getGW() { return &gw_; }
    // The horizontal field of view in radians.
    float GetFOV() const { return gw_.fov_; }
    // Writes the world-to-view transform into `tm`.
    void GetAffineTM(Matrix3& tm) const { tm = gw_.affineTM_; }

    void setWindowRect(const RECT& rect) { gw_.window_.rect = rect; }
    void setFOV(float fov) { gw_.fov_ = fov; }
    void setAffineTM(const Matrix3& tm) { gw_.affineTM_ = tm; }
    // The view a new scene starts with: a 640 x 480 window at the screen's
    // origin, a field of view of 45 degrees, the identity transforms, lit
    // drawing without culling and no hit region.
    void resetView();

  private:
    GraphicsWindow gw_;
};
