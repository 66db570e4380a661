// Numbers in XML attributes: written in a form that reads back exactly and is
// independent of the process locale; read forgivingly, since files are edited by hand.
#pragma once

#include <QString>

class QDomElement;

// The attribute as a double; 0 when it is missing, unreadable or not finite
// (so "nan", "inf" or "1e400" never enter the geometry from a file).
double attributeDouble(const QDomElement& element, const QString& name);
// Writes `value` so that attributeDouble reads back the same double.
void setAttributeDouble(QDomElement& element, const QString& name, double value);
