// Shape: a named group of splines with its own frame; also the node of a
// route graph (a junction), which lists the splines whose ends meet there.
#pragma once

#include <QString>

#include "geometry/custom_flag.h"

class Shape : public CustomFlag {
  public:
    QString Name = QStringLiteral("Shape");
};
