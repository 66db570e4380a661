// What a benchmark program's floors are (a peer library, or a plain loop on
// the same inputs), named in the header of its ratio table: each program
// that links paired_main.cpp defines it once.
#pragma once

extern const char* const kBenchmarkFloor;
