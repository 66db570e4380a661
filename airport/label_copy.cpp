// The first builds' label copy: a copy starts unflagged.
#include "airport/label.h"

Label::Label(const Label& other)
    : CustomFlag(),
      String(other.String),
      Size(other.Size),
      color(other.color),
      Transform(other.Transform),
      z_view(other.z_view) {}
