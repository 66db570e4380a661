// Attribute and child readers shared by the airport items that carry a colour
// and a frame (port and track points, labels).
#pragma once

#include <QColor>
#include <QString>

class Matrix3d;
class QDomElement;

// The colour named by the attribute ("#rrggbb", "#aarrggbb" or an SVG colour
// name); an invalid colour when it is missing or names no colour.
QColor colorAttribute(const QDomElement& element, const QString& name);
// Reads every "Transform" child of `element`, in order, into `m`: a row
// missing from a child keeps its value, and a later child overrides an
// earlier one. Without such a child `m` is unchanged.
void readTransformChildren(const QDomElement& element, Matrix3d& m);
