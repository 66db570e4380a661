// One edge of a Shape's route graph: a spline joining two junctions.
#pragma once

class Spline;

struct RouteEdge {
    int from = 0;              // node index of the spline's first junction
    int to = 0;                // node index of its last junction
    double length = 0.0;       // the spline's length (local units)
    double time = 0.0;         // length / mean knot speed; 0 below a mean of 0.001
    Spline* spline = nullptr;  // the spline, held by the Shape of the graph
};
