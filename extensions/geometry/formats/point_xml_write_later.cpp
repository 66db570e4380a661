// The later builds' point writer: coordinates of magnitude below 1e-5 are
// written as 0 (rounding noise of edits), the point itself unchanged.
#include <QDomDocument>
#include <QDomElement>
#include <cmath>

#include "geometry/math/point3d.h"

namespace {
constexpr double kWrittenAsZero = 1e-5;

double cleaned(double c) {
    return std::abs(c) < kWrittenAsZero ? 0.0 : c;
}
}  // namespace

void Point3d::writeXml(QDomDocument& document, QDomNode& parent, const QString& name) const {
    const Point3d written(cleaned(x), cleaned(y), cleaned(z));
    parent.appendChild(pointToElement(document, written, name));
}
