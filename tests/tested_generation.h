// The library generation of the running test executable, for test files
// compiled once for all generations whose expectations differ by it, and one
// question per behaviour that changed between generations, so that a test
// names the behaviour rather than the generation it changed in.
#pragma once

// Defined per test executable by the test helper, beside the scratch folder.
int testedGeneration();

// From the second generation on.
// pointsEqual measures the distance against 1e-10 (before: each axis within 1e-6).
inline bool pointsEqualByDistance() {
    return testedGeneration() >= 2;
}
// A straight part's split handles lie 0.3 of the part from its ends (before: a third).
inline bool straightSplitHandlesAtThreeTenths() {
    return testedGeneration() >= 2;
}
// The oriented box puts X along the widest spread (before: the eigenvectors
// turned a quarter about Z).
inline bool orientedBoxAlongWidestSpread() {
    return testedGeneration() >= 2;
}
// A label's copy keeps the flags.
inline bool labelCopiesKeepFlags() {
    return testedGeneration() >= 2;
}
// The registration table holds the later builds' primitives too.
inline bool registersLaterPrimitives() {
    return testedGeneration() >= 2;
}
// Collapsing welds a poly's open borders.
inline bool collapseWeldsPolyBorders() {
    return testedGeneration() >= 2;
}

// From the third generation on.
// Closeness within a tolerance is measured by distance (before: per axis).
inline bool closenessByDistance() {
    return testedGeneration() >= 3;
}
// A segment matches its arc by the difference in length, in length units
// (before: relative to the arc's length).
inline bool arcLengthsAreAbsolute() {
    return testedGeneration() >= 3;
}
// An arc through three points meets the bisectors in space (before: in the XY plane).
inline bool arcBisectorsMeetInSpace() {
    return testedGeneration() >= 3;
}
// An arc's length at an angle before its start is the whole arc.
inline bool arcLengthBeforeStartIsWhole() {
    return testedGeneration() >= 3;
}
// t1 of an arc's crossing is the arc length to it (before: the fraction of the sweep).
inline bool arcCrossingT1IsLength() {
    return testedGeneration() >= 3;
}
// No angle step means no flattening (before: a one-degree step).
inline bool noAngleStepMeansNoFlattening() {
    return testedGeneration() >= 3;
}
// A plane crossing's result says whether the list grew (before: whether it holds anything).
inline bool planeCrossingReportsGrowth() {
    return testedGeneration() >= 3;
}
// Curve crossings look at the segment ends first.
inline bool crossingsLookAtEndsFirst() {
    return testedGeneration() >= 3;
}
// A new crossing matches a listed one within a round tolerance (before: a square one).
inline bool crossingsMatchWithinRound() {
    return testedGeneration() >= 3;
}
// A knot's copy keeps its segment and start lengths.
inline bool knotCopiesKeepLengths() {
    return testedGeneration() >= 3;
}
// The knot reader lines an aligned knot's handles up.
inline bool knotReaderAlignsHandles() {
    return testedGeneration() >= 3;
}

// Before the third generation.
// An offset's length is summed over chords of 15 degrees.
inline bool offsetLengthByChords() {
    return testedGeneration() < 3;
}

// Releases 16000 to 21000 only.
// Collapsing moves shapes as they are (before and after: as editable splines).
inline bool collapseMovesShapesAsTheyAre() {
    return testedGeneration() == 2 || testedGeneration() == 3;
}

// From the fourth generation on.
// Splines take their later forms (cuts, crossings and booleans of extensions/).
inline bool laterSplineForms() {
    return testedGeneration() >= 4;
}
// Attaching merges an outline's splines into a shape node.
inline bool attachMergesShapes() {
    return testedGeneration() >= 4;
}
