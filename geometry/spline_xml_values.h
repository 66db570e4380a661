// The "Spline" element's attributes that every generation writes and reads.
#pragma once

class QDomElement;
class Spline;

// Sets "Name", "Closed", the colours with their alphas, "thickness",
// "filled", "flags" and "z_view" in that order.
void writeSplineAttributes(QDomElement& element, const Spline& spline);
// Reads "Name" (empty or missing: "Spline"), "Closed", the colours (unknown
// names give invalid colours, the alpha set after the name), "thickness",
// "filled" and "z_view"; missing numbers read as 0. Flags are left to the
// caller, whose rules differ.
void readSplineAttributes(const QDomElement& element, Spline& spline);
