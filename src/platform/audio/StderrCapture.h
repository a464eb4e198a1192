// StderrCapture: holds back what C libraries write to the process's standard error while it is
// alive, so their start-up chatter (a sound library listing every device it could not open) can
// be summed up in one line of our own log instead of a screenful. Works on POSIX systems; where
// the descriptor cannot be redirected (or in the browser build) nothing is captured and the
// output goes through as before. Not for use while other threads write to standard error.
#pragma once

#include <string>

namespace platform {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Ends the capture (once) and returns what was written meanwhile, at most 64 KiB.
    std::string Finish();

private:
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    int _saved = -1; // the original standard error, while captured
    int _read = -1;  // read end of the pipe standing in for it
#endif
};

} // namespace platform
