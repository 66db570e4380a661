// printf-style formatting for the listener. %s takes the build's text type
// (const TextChar*); the numeric conversions are the C library's.
#pragma once

#include <cstdarg>

#include "host/text/host_text.h"

Text formatText(const TextChar* format, ...);
Text formatTextV(const TextChar* format, va_list args);
