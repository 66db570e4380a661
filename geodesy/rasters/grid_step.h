// GridStep: a walk along one direction of a grid, as an offset from a start
// cell that grows by the direction at each step, with a weight summed per step.
#pragma once

struct GridStep {
    int dx = 0;  // direction, in columns
    int dy = 0;  // direction, in rows
    int weight = 0;
    int x = 0;  // current offset, in columns
    int y = 0;  // current offset, in rows
    int accumulated = 0;

    GridStep(int dx, int dy, int weight) : dx(dx), dy(dy), weight(weight) {}
    // A walk whose first offset is one step along (dx, dy), with weights 0.
    static GridStep start(int dx, int dy) {
        GridStep step(dx, dy, 0);
        step.x = dx;
        step.y = dy;
        return step;
    }
    // Adds the other's direction and weight; offsets stay.
    GridStep& operator+=(const GridStep& other) {
        dx += other.dx;
        dy += other.dy;
        weight += other.weight;
        return *this;
    }
    // One step: the offset moves by the direction and the weight is summed;
    // returns the weight.
    int advance() {
        x += dx;
        y += dy;
        accumulated += weight;
        return weight;
    }
};
