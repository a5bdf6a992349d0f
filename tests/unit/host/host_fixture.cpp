/*
 * Provides the small app that the host tests run and the helpers that read its output back.
 * runScript() stores the script, fixes the surface size, leaves the ad settings in a file-level
 * variable and gives the host a callback that launches the application and shows ButtonScene. The
 * scene answers taps, keys and its own entry with log lines or bridge calls, which is how a script
 * or a test can observe them.
 */
#include "host_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/bridge/java_calls.h"
#include "app/desktop/host_run.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/core/application.h"
#include "engine/core/director.h"
#include "engine/node/layer.h"
#include "engine/platform/random.h"

namespace host_test {
namespace {

const engine::Color4B kUntapped(220, 40, 40, 255);
const engine::Color4B kTapped(40, 200, 60, 255);
constexpr int kButtonTag = 1;
constexpr int kTappedMarkTag = 2;

// The button: claims touches inside its rectangle and turns green when one ends there.
class Button : public engine::LayerColor {
public:
    Button() : engine::LayerColor(kUntapped, 100, 80) {
        setPosition(350, 200);
        setTouchEnabled(true);
    }
    bool touchBegan(engine::Touch* touch) override { return inside(touch); }
    // Checked again at the end, so a touch that starts on the button and is dragged off it does
    // not count as a tap.
    void touchEnded(engine::Touch* touch) override {
        if (!inside(touch)) return;
        setColor(engine::Color3B(kTapped.r, kTapped.g, kTapped.b));
        // Added once only, so repeated taps do not pile up nodes with the same tag.
        if (!getChildByTag(kTappedMarkTag)) addChild(engine::make<engine::Node>(), 0, kTappedMarkTag);
        engine::log("ButtonScene: button tapped");
    }

private:
    // Repeats the rectangle set in the constructor, 350 + 100 and 200 + 80, with the edges
    // included; change both together.
    bool inside(engine::Touch* touch) const {
        engine::Point p = touch->getLocation();
        return p.x >= 350 && p.x <= 450 && p.y >= 200 && p.y <= 280;
    }
};

// Back asks the quit dialog, Menu removes the ad, as a game screen would.
class Keys : public engine::Layer {
public:
    Keys() { setKeypadEnabled(true); }
    void keyBackClicked() override { showIsQuitDialogJNI(); }
    void keyMenuClicked() override { destroyAdJNI(); }
};

// Set by runScript() before each run and read when the scene enters. A negative placement means no
// ad.
SceneAd sceneAd;

class ButtonScene : public engine::Scene {
public:
    ButtonScene() {
        addChild(engine::make<engine::LayerColor>(engine::Color4B(30, 30, 60, 255)));
        // x comes from the engine's generator and y from lrand48(), so equal screenshots need both
        // seeded. The 6-unit squares end at about x 336, left of the button at 350.
        for (int i = 0; i < 40; ++i) {
            auto* square = engine::make<engine::LayerColor>(engine::Color4B(240, 240, 240, 255), 6, 6);
            square->setPosition(engine::Random::range(0, 330), static_cast<float>(lrand48() % 470));
            addChild(square);
        }
        addChild(engine::make<Button>(), 1, kButtonTag);
        addChild(engine::make<Keys>());
    }
    void onEnter() override {
        engine::Scene::onEnter();
        if (sceneAd.placement >= 0) {
            addAdJNI(5, 1, sceneAd.placement, sceneAd.margins[0], sceneAd.margins[1], sceneAd.margins[2],
                     sceneAd.margins[3]);
        }
    }
};

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        engine::log("TestApplication: background");
        engine::Application::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        engine::log("TestApplication: foreground");
        engine::Application::applicationWillEnterForeground();
    }
};

}  // namespace

engine::Application& application() {
    // Made on first use and shared by all later runs in the same process.
    static TestApplication made;
    return made;
}

int runScript(const TempFolder& scratch, const std::string& script, desktop::HostOptions options,
              SceneAd ad) {
    options.width = 800;
    options.height = 480;
    options.scriptPath = scratch.write("steps.script", script);
    // Only empty folders are filled in, so a test may choose its own; size and script path are
    // overwritten in any case.
    if (options.outDir.empty()) options.outDir = scratch.path();
    if (options.dataDir.empty()) options.dataDir = scratch.path() + "/data/";
    sceneAd = ad;
    return desktop::runHeadless(options, [](int, int) {
        application().run();
        engine::Director::shared()->runWithScene(engine::make<ButtonScene>());
    });
}

// Returns transparent black if the file is missing or unreadable or the point lies outside the
// picture, so callers can test alpha for 0.
engine::Color4B pixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return engine::Color4B(0, 0, 0, 0);
    // RGBA32 means the bytes lie in the order R, G, B, A on either byte order, which the indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    engine::Color4B color(0, 0, 0, 0);
    if (rgba && x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
        // Rows are `pitch` bytes apart, which can be more than width * 4.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        const unsigned char* p = row + x * 4;
        color = engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    SDL_FreeSurface(rgba);
    return color;
}

// A file that cannot be opened gives an empty string, not an error, so callers must check for
// that.
std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace host_test
