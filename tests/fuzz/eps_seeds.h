// Illustrator EPS drawings that seed both EPS readers' targets. There is no
// EPS writer here: the seeds are drawings built line by line.
#pragma once

#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace fuzz_seeds {

inline QByteArray epsFile(const QByteArray& drawing) {
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n%%EndSetup\n" + drawing +
           "%%EOF\n";
}

// A filled outline with every segment operator, 4,000 subpaths (once
// compared with each other pairwise), and 1,000 curves with handles at 1e28
// (once a million halvings each to measure).
inline std::vector<FuzzSeed> epsSeeds() {
    QByteArray manySubpaths;
    for (int i = 0; i < 4000; ++i) {
        manySubpaths += QByteArray::number(i) + " 0 m\n" + QByteArray::number(i) + " 1 l\n";
    }
    QByteArray hugeCurves;
    for (int i = 0; i < 1000; ++i) {
        hugeCurves += QByteArray::number(i) + " 0 m\n0 1e28 1e28 1e28 1e28 0 c\n";
    }
    return {
        {"paths.eps", epsFile("0 0 0 1 k\n10 10 m\n90 10 l\n90.5 90 L\n10 90 l\n10 10 l\nf\n"
                              "20 20 m\n30 40 50 40 60 20 c\n70 0 80 0 v\n90 20 90 20 y\n"
                              "90 20 90 20 60 20 C\nS\n")},
        {"many-subpaths.eps", epsFile(manySubpaths)},
        {"huge-curves.eps", epsFile(hugeCurves)},
    };
}

}  // namespace fuzz_seeds
