// The library generation of the running test executable, for test files
// compiled once for all generations whose expectations differ by it.
#pragma once

// Defined per test executable by the test helper, beside the scratch folder.
int testedGeneration();
