// The later builds' styled constructor: an empty spline with its look and
// whether it is closed and filled given at once.
#include "geometry/spline/spline.h"

Spline::Spline(const QString& name, bool closed, double thickness, const QColor& line, bool filled,
               const QColor& fill)
    : Closed(closed),
      line_color(line),
      fill_color(fill),
      filled(filled),
      thickness(thickness),
      Name(name) {}
