#pragma once
#include <string>

#include "app/desktop/host_options.h"
#include "engine/core/application.h"
#include "engine/math/color.h"
#include "temp_folder.h"

// What the host tests share: a test scene started the way the host starts the game, and
// screenshots read back.
namespace host_test {

// The placement the test scene asks for when it enters; no ad when `placement` is negative. The
// Menu key makes it remove its ad.
struct SceneAd {
    int placement = -1;
    int margins[4] = {0, 0, 0, 0};
};

// Runs `script` headless on an 800 x 480 surface with the test scene ("ButtonScene": a button in
// the middle, 100 x 80 design units, red until tapped, then green with node 1/2 added, and a
// scatter of small squares placed by the engine's generator and the game's lrand48). Returns the
// host's exit status.
int runScript(const TempFolder& scratch, const std::string& script, desktop::HostOptions options = {},
              SceneAd ad = {});

// The one application object of the test process (it logs "TestApplication: background" and
// "TestApplication: foreground").
engine::Application& application();

// A pixel of a saved screenshot (origin top left); transparent black when unreadable.
engine::Color4B pixelAt(const std::string& png, int x, int y);
std::string fileBytes(const std::string& path);

}  // namespace host_test
