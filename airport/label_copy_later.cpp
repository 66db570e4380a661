// The later builds' label copy: the flags are copied with the rest.
#include "airport/label.h"

Label::Label(const Label& other)
    : CustomFlag(other),
      String(other.String),
      Size(other.Size),
      color(other.color),
      Transform(other.Transform),
      z_view(other.z_view) {}
