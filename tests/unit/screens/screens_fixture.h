#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/transition.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/platform/host_services.h"
#include "engine/testing/headless_driver.h"

namespace screens_test {

// Host services that record the ad requests and removals.
class AdHost : public engine::HostServices {
public:
    struct AdRequest {
        int setting, flag, placement, margin0, margin1, margin2, margin3;
    };
    void addAd(int setting, int flag, int placement, int m0, int m1, int m2, int m3) override {
        requests.push_back({setting, flag, placement, m0, m1, m2, m3});
    }
    void destroyAd() override { ++removals; }
    std::optional<std::string> getCountry() override { return std::string("US"); }
    void showIsQuitDialog() override { ++quitDialogs; }
    std::string getSDCardPath() override { return ""; }

    std::vector<AdRequest> requests;
    int removals = 0;
    int quitDialogs = 0;
};

AdHost& host();
// Where the screenshots go.
std::string screenshotPath(const std::string& name);

// Counts the plays of one effect (each play starts the effect's next voice), sampled per frame.
class EffectPlays {
public:
    explicit EffectPlays(std::string name);
    void sample();
    int count() const { return count_; }

private:
    std::string name_;
    int lastVoice_ = 0;
    int count_ = 0;
};

// The game brought up as the launch does (release-mode files of the built pack, English device,
// the bus, the level record type, the default manifest, the layout size) and with the level
// selection's manifest loaded as the start screen leaves it, once per process; each
// test gets a fresh engine, fresh stored progress and a 1280 x 768 surface size.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts `scene` on stage without a transition and lets one frame pass.
    void show(engine::Scene* scene);
    // Steps `seconds` frame by frame, sampling the effect counters.
    void run(float seconds);
    // Steps until no transition runs and the running scene is of type T; null if it never is.
    template <class T>
    T* waitForScene(int maxFrames = 3000) {
        T* found = nullptr;
        driver.stepUntil(
            [&] {
                giveLoaderTime();
                auto* director = engine::Director::shared();
                if (director->isTransitionRunning()) return false;
                found = dynamic_cast<T*>(director->getRunningScene());
                return found != nullptr;
            },
            maxFrames);
        return found;
    }
    // The texture loader reads in real time: while it has work, a frame waits for it a little.
    static void giveLoaderTime();
    // Lets a preload that a test started end (and its switch happen) before the next test.
    void settle();
    EffectPlays& plays(const std::string& effect);

    void swipe(float fromX, float toX, float y = 240);
    static void storeStatus(int level, int status);
    // Whether `sprite` shows the named frame.
    static bool shows(engine::Node* sprite, const std::string& frameName);

    engine::HeadlessDriver driver;
    std::map<std::string, EffectPlays> effects;
};

}  // namespace screens_test
