// A camera: neither geometry nor shape, and it converts to nothing.
#pragma once

#include "host/scene/object.h"

class CameraObject : public Object {
  public:
    // Horizontal field of view in radians: 45 degrees by default, written to six
    // places as cameras have always been made (three float steps below π/4).
    explicit CameraObject(float fov = 0.785398f) : fov(fov) {}

    SClass_ID SuperClassID() const override { return CAMERA_SUPER_CLASS; }
    Class_ID ClassID() const override { return cameraObjectClassID; }
    Text DefaultNodeName() const override { return KT("Camera"); }

    float fov;
};
