// The listener: the script output stream of the calling thread. Primitives
// print through currentListener()->printf; tests capture it.
#pragma once

#include "host/text/host_text.h"

class CharStream {
public:
    virtual ~CharStream() = default;
    virtual void puts(TextView text) = 0;
    // printf-style, %s taking the build's text type (see text_format.h).
    int printf(const TextChar* format, ...);
};

// Writes UTF-8 to the process's standard output.
class StdoutStream : public CharStream {
public:
    void puts(TextView text) override;
};

// Collects everything printed, for tests and the runner.
class StringStream : public CharStream {
public:
    void puts(TextView text) override { text_ += text; }
    const Text& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    Text text_;
};

CharStream* currentListener();
void setCurrentListener(CharStream* stream);

// Sends the thread's listener output to a StringStream for a scope.
class ListenerCapture {
public:
    ListenerCapture();
    ~ListenerCapture();
    ListenerCapture(const ListenerCapture&) = delete;
    ListenerCapture& operator=(const ListenerCapture&) = delete;
    const Text& text() const { return stream_.text(); }
    std::string utf8() const { return toUtf8(stream_.text()); }

private:
    StringStream stream_;
    CharStream* previous_;
};
