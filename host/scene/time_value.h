// Animation time in the host's ticks. The scene holds no animation: every
// call that takes a time gives the same answer for any time, but notes the
// time it was given (Interface::timesPassed) so tests can check which time a
// primitive asked for.
#pragma once

using TimeValue = int;
