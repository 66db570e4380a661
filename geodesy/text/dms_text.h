// Degrees, minutes and seconds in free text, as people type them and as this
// library writes them: 55°45'30.5" and the like. The degree sign is U+00B0.
#pragma once

#include <QString>

// Degrees from the text's digit groups: four groups are degrees, minutes,
// whole seconds and the seconds' fraction ("12 30 15 5" and 12°30'15.5" are
// both 12 + 30/60 + 15.5/3600); three are degrees, minutes and seconds; two
// degrees and minutes; one degrees. 0 for no digits or more than four groups.
// Signs and hemisphere letters are not read.
double parseDms(const QString& text);
// Whole degrees, whole minutes and seconds to four decimals without trailing
// zeros, e.g. 37.5 as 37°30'0"; the value is rounded first, so 10.999999999
// is 11°0'0" and never 60 seconds or minutes. A negative value is "-" and the
// text of its magnitude (no sign when it rounds to 0); a non-finite one is its
// number and the degree sign.
QString formatDms(double degrees);

// A number as coordinate text writes it: a whole number, a whole number with
// any one character after it (its mark), or a decimal number; where several
// fit, the longest is taken.
QString numberPattern();
// numberPattern() directly followed by `mark`.
QString dmsNumberPattern(const QString& mark);
// The number that `mark` first follows directly ("45" in 55°45' for "'"); 0
// when the mark follows no number.
double valueBeforeMark(const QString& text, const QString& mark);
// The decimal number the text starts with, read in the C locale; 0 when none.
double leadingNumber(const QString& text);
