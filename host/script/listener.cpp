/*
 * Routes script output to the calling thread's stream, falling back to one shared standard output
 * stream when the thread has set none. printf formats the whole text first and hands it to the
 * stream's puts in one call.
 */
#include "host/script/listener.h"

#include <cstdio>

#include "host/text/text_format.h"

namespace {
StdoutStream standardOutput;
thread_local CharStream* threadListener = nullptr;
}  // namespace

int CharStream::printf(const TextChar* format, ...) {
    va_list args;
    va_start(args, format);
    const Text text = formatTextV(format, args);
    va_end(args);
    puts(text);
    // Counts the units of the text, not the UTF-8 bytes a stream may write.
    return static_cast<int>(text.size());
}

void StdoutStream::puts(TextView text) {
    const std::string utf8 = toUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

CharStream* currentListener() { return threadListener ? threadListener : &standardOutput; }

// The stream is not owned and must outlive its use here; null restores standard output.
void setCurrentListener(CharStream* stream) { threadListener = stream; }

ListenerCapture::ListenerCapture() : previous_(currentListener()) { setCurrentListener(&stream_); }

// Nested captures must end in reverse order, since each restores the stream it found.
ListenerCapture::~ListenerCapture() { setCurrentListener(previous_); }
