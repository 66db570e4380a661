// Handle types and handle updates of a whole spline.
#include "geometry/spline/spline.h"

void Spline::updateKnotTangents(int i) {
    if (Knot* k = knotAtIndex(i)) {
        k->updateTangents(knotAtIndex(i - 1), knotAtIndex(i + 1));
    }
}

void Spline::updateAllTangents() {
    for (int i = 0; i < count(); ++i) {
        updateKnotTangents(i);
    }
    updateLengths();
}

double Spline::updateSelectedTangents() {
    for (int i = 0; i < count(); ++i) {
        if (knot(i).hasFlag(Flag::Selected)) {
            updateKnotTangents(i);
        }
    }
    return updateLengths();
}

void Spline::setKnotType(int mask, int type) {
    for (int i = 0; i < count(); ++i) {
        if (knot(i).hasFlag(mask)) {
            knot(i).setType(type, knotAtIndex(i - 1), knotAtIndex(i + 1));
        }
    }
}

void Spline::makeKnotAutomatic(int i) {
    if (Knot* k = knotAtIndex(i)) {
        k->setType(Knot::Automatic, knotAtIndex(i - 1), knotAtIndex(i + 1));
    }
}

double Spline::straightenCorners() {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (i == 0 && !Closed) {
            continue;
        }
        Knot& k = knot(i);
        // The outgoing segment of an open spline's last knot is the one back
        // to its first knot, as if it were closed.
        const bool straight = segment(i).isStraight() && segment((n + i - 1) % n).isStraight();
        if (straight || k.type == Knot::Corner) {
            k.resetHandles();
            k.type = Knot::Corner;
        }
    }
    return updateLengths();
}
