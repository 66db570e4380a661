// The target that makes the tests' precompiled header (cmake/KalderTesting.cmake)
// needs a file of its own to compile; the header is all it is for.
