// Whether the numbers a file writer would put out for a Shape are all finite.
// The writers refuse a Shape that holds "nan" or "inf" rather than write
// numbers that no reader can take back as they were.
#pragma once

class Shape;

// Every knot point of every spline that is not Removed is finite: what the
// KML and shapefile writers write.
bool hasFiniteKnotPoints(const Shape& shape);
// Every number of the Shape element is finite: the Shape's z_view and
// transform and, for each spline that is not Removed, its thickness, z_view,
// dash values and transform and each knot's speed, point and handles.
bool hasFiniteXmlNumbers(const Shape& shape);
