// The first builds' copies: the cached arc lengths belong to the spline the
// original sits in, so a copy starts without them.
#include "geometry/curves/knot.h"

Knot::Knot(const Knot& other)
    : CustomFlag(other),
      point(other.point),
      inVec(other.inVec),
      outVec(other.outVec),
      parameter(other.parameter),
      type(other.type),
      speed(other.speed),
      referencePoint(other.referencePoint),
      referenceInVec(other.referenceInVec),
      referenceOutVec(other.referenceOutVec) {}

Knot& Knot::operator=(const Knot& other) {
    if (this != &other) {
        flags = other.flags;
        point = other.point;
        inVec = other.inVec;
        outVec = other.outVec;
        segmentLength = 0.0;
        startLength = 0.0;
        parameter = other.parameter;
        type = other.type;
        speed = other.speed;
        referencePoint = other.referencePoint;
        referenceInVec = other.referenceInVec;
        referenceOutVec = other.referenceOutVec;
    }
    return *this;
}
