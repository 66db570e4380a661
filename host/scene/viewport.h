// The active viewport: the graphics window it draws into (whose window
// rectangle is the viewport's size in pixels), its field of view and its
// world-to-view transform. The eye sits at the view's origin and looks along
// its -Z axis, with +X to the right and +Y up. Methods in lower camel case
// exist only in the stand-in, so that tests can set up a view.
#pragma once

#include "host/math/matrix3.h"
#include "host/win/window_rect.h"

class GraphicsWindow {
  public:
    HWND getHWnd() { return &window_; }

  private:
    friend class ViewExp;
    HWND__ window_;
};

class ViewExp {
  public:
    ViewExp() { resetView(); }

    GraphicsWindow* getGW() { return &gw_; }
    // The horizontal field of view in radians.
    float GetFOV() const { return fov_; }
    // Writes the world-to-view transform into `tm`.
    void GetAffineTM(Matrix3& tm) const { tm = affineTM_; }

    void setWindowRect(const RECT& rect) { gw_.window_.rect = rect; }
    void setFOV(float fov) { fov_ = fov; }
    void setAffineTM(const Matrix3& tm) { affineTM_ = tm; }
    // The view a new scene starts with: a 640 x 480 window at the screen's
    // origin, a field of view of 45 degrees and the identity transform.
    void resetView();

  private:
    GraphicsWindow gw_;
    float fov_ = 0.0f;
    Matrix3 affineTM_;
};
