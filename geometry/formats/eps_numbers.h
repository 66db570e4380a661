// Numbers in the lines of Illustrator EPS files. Lines are written with '.'
// and turned into the user locale's notation before they are read, as the
// files' first readers did; the reading here accepts exactly that notation,
// so the user's locale never decides whether a file can be read.
#pragma once

#include <QByteArray>

// The decimal separator of the user's locale, as last read ('.' until then).
char decimalSeparator();
// Reads the user locale's decimal separator into decimalSeparator(). The
// separator is kept as it was when the setting cannot be read or is not a
// punctuation mark that can stand inside a number ('+' and '-' cannot).
void readDecimalSeparator();
// Replaces every '.' of `text` by decimalSeparator().
void localizeDecimalPoint(QByteArray& text);
// Reads up to `count` numbers from the start of `text` as "%f %f ..." reads
// them, but with decimalSeparator() as the decimal point and independent of
// the process locale: blanks before each number are skipped, a number is the
// longest prefix strtof accepts (sign, exponent), in single precision.
// Returns how many numbers were read before the first that is missing or not
// finite ("nan", "inf", float overflow).
int scanEpsNumbers(const QByteArray& text, float* values, int count);
