#pragma once
#include "engine/node/node.h"
#include "engine/testing/headless_driver.h"
#include "shell_fixture.h"

namespace shell_test {

// The game launched once for the whole test program, as a host does it: a headless driver, an
// offscreen renderer of 1024 x 768 pixels, a Chinese device in mainland China, the sound devices
// of the tests; then the first surface creation.
struct LaunchedGame {
    AssetFolder assets;
    Host host;
    engine::HeadlessDriver* driver = nullptr;
    LogCapture* launchLog = nullptr;
    engine::Scene* sceneAfterLaunch = nullptr;
    bool transitionAfterLaunch = false;
    std::string picturePath;
    std::string musicPath = "Sounds/music.wav";
    std::string effectPath = "Sounds/click.wav";
    std::string voiceName = "Sounds/voice.wav";
};

LaunchedGame& launched();

}  // namespace shell_test
