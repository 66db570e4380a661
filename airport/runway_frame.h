// The test every runway operation that maps into runway-local coordinates
// makes before inverting the runway's frame.
#pragma once

class Matrix3d;

// False when the frame's axes span no volume (the determinant of its 3x3
// part is below 1e-12 in magnitude or not finite), as for a runway whose
// thresholds coincide: inverting it would fill the result with the
// inversion's singular value, which would then be saved with the runway.
bool isInvertibleRunwayFrame(const Matrix3d& frame);
