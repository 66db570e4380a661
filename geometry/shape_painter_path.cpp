// The first builds' painter path of a Shape, without the Shape's transform.
#include <QTransform>

#include "geometry/shape.h"
#include "geometry/spline.h"

QPainterPath Shape::painterPath() const {
    QPainterPath result;
    if (hasFlag(Flag::Hidden))
        return result;
    for (Spline* s : m_splines)
        result.addPath(s->Transform.toQTransform().map(s->painterPath()));
    return result;
}
