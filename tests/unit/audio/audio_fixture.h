#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/testing/headless_driver.h"
#include "log_capture.h"
#include "temp_folder.h"

// Every test runs on the OpenAL Soft loopback device, mixed by the engine's audio hook as the
// engine steps, with assets in a fresh temporary folder (debug mode: plain file names).
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string assetPath(const std::string& relative) const { return root_ + "/" + relative; }
    // A mono (or stereo) 22050 Hz sine tone as an Ogg file under the asset root.
    void makeOgg(const std::string& relative, float seconds, int channels = 1, int rate = 22050);

    // Steps the engine one frame at a time until `condition` holds or `seconds` of wall time pass.
    // The wall-time bound is for the streaming thread, which runs on its own.
    bool pumpUntil(const std::function<bool()>& condition, double seconds = 10.0);
    void render(float seconds) { driver_->stepSeconds(seconds); }
    // Like render, but frame by frame with a pause for the streaming thread between frames.
    void pumpFor(float seconds);

    // Mixed output seen so far: frames with a sample above the loudness threshold, and the peak.
    long loudFrames() const { return loudFrames_; }
    int peak() const { return peak_; }
    // The longest run of quiet frames between two loud ones: a gap in the sound.
    long longestGap() const { return longestGap_; }
    void resetOutput() {
        loudFrames_ = 0;
        peak_ = 0;
        quietRun_ = 0;
        longestGap_ = 0;
    }
    bool logged(const std::string& part) const;
    std::string lastLine() const;

    std::unique_ptr<engine::HeadlessDriver> driver_;

private:
    std::unique_ptr<TempFolder> folder_;
    std::string root_;
    int listener_ = 0;
    std::unique_ptr<LogCapture> log_;
    long loudFrames_ = 0;
    int peak_ = 0;
    long quietRun_ = 0;
    long longestGap_ = 0;
};
