// Degrees and radians as the airport document converts them.
#pragma once

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
