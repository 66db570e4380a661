// The "Spline" element's attributes that every generation writes and reads.
#pragma once

class QDomDocument;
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
// Appends the "Transform" child, then one "Knot" child per knot.
void writeSplineChildren(QDomDocument& document, QDomElement& element, const Spline& spline);
// Reads the "Transform" child and appends every "Knot" child through
// insertKnot; other children are ignored.
void readSplineChildren(const QDomElement& element, Spline& spline);
