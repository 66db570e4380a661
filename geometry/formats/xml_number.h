// Numbers in XML attributes: written in a form that reads back exactly and is
// independent of the process locale; read forgivingly, since files are edited by hand.
#pragma once

#include <QString>

class QDomElement;

// The text as a double (C locale); 0 when it is unreadable or not finite
// (so "nan", "inf" or "1e400" never enter the geometry from a file).
double finiteNumber(const QString& text);
// How an attribute read as a finite double: not there, there but no finite
// number (unreadable text, "nan", "inf", "1e400": `value` unchanged), or
// read into `value`. Each attribute is parsed once.
enum class AttributeNumber { Missing, Malformed, Read };
AttributeNumber readAttributeNumber(const QDomElement& element, const QString& name, double& value);
// The attribute as a double by finiteNumber; 0 when it is missing.
double attributeDouble(const QDomElement& element, const QString& name);
// A decimal integer attribute; 0 when missing or unreadable.
int attributeInt(const QDomElement& element, const QString& name);
// Writes `value` so that attributeDouble reads back the same double.
void setAttributeDouble(QDomElement& element, const QString& name, double value);
// A flag word attribute as written, signed or unsigned decimal, so a word
// with bit 31 set reads back whole; 0 when missing, unreadable or outside
// 32 bits.
int attributeFlagWord(const QDomElement& element, const QString& name);
