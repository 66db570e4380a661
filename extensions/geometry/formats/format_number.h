// Number text of the later builds' geometry (G3-G4 only).
#pragma once

#include <QString>

// `x` in 'g' form with 6 significant digits, in the C locale whatever the
// process locale ("2.5", "1.29999", "1e+07").
QString formatNumber(double x);
