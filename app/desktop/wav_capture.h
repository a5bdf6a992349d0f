#pragma once
#include <cstdio>
#include <string>

namespace desktop {

// The mixed loopback sound of a headless run, written as a 16-bit stereo WAV file. A write that
// fails (a full disk) is logged once, naming the file and the reason, and makes finish() false.
class WavCapture {
public:
    explicit WavCapture(std::string path);
    ~WavCapture();
    WavCapture(const WavCapture&) = delete;
    WavCapture& operator=(const WavCapture&) = delete;

    // Completes the header and closes the file; true when every byte reached it.
    bool finish();

private:
    void append(const short* samples, int frames);
    void fail(const char* doing, int reason);

    std::string path_;
    FILE* file_ = nullptr;
    int listener_ = -1;
    unsigned long dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace desktop
