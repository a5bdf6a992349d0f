#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/director.h"
#include "engine/math/geometry.h"
#include "engine/node/node.h"
#include "engine/platform/host_services.h"
#include "engine/testing/headless_driver.h"

namespace start_test {

// Host services that count the quit dialogs asked for and answer the country.
class Host : public engine::HostServices {
public:
    Host() { engine::setHostServices(this); }
    ~Host() override { engine::setHostServices(nullptr); }
    void addAd(int, int, int, int, int, int, int) override {}
    void destroyAd() override {}
    std::optional<std::string> getCountry() override { return std::string("US"); }
    void showIsQuitDialog() override { ++quitDialogs; }
    std::string getSDCardPath() override { return ""; }
    int quitDialogs = 0;
};

// A fresh engine on the real pack, launched the way the shell launches (release files, English
// device, the bus, the level type, the default manifest, the layout size), without a first scene.
// Every manifest and picture the screens load is dropped again afterwards. The day's ad fetch is
// marked as done, so no test reaches out to a server unless it asks for it.
class StartScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* running() const { return engine::Director::shared()->getRunningScene(); }
    // The controller on stage (the one a running transition brings in).
    engine::Scene* controller() const;
    template <class T>
    T* runningAs() const {
        return dynamic_cast<T*>(running());
    }
    // Steps frame by frame until `condition` holds; the stepped seconds, or a negative number after
    // `maxSeconds`. With `workersTime` each frame also leaves a millisecond of real time to the
    // loader threads, which do not follow the stepped clock.
    float secondsUntil(const std::function<bool()>& condition, float maxSeconds, bool workersTime = false);
    // Steps until no transition runs and the running scene is a T (preloads included).
    template <class T>
    T* waitForScene(float maxSeconds = 10) {
        secondsUntil([this] { return runningAs<T>() != nullptr; }, maxSeconds, true);
        return runningAs<T>();
    }
    // Times a named effect was started (each play starts the next of its voices).
    static int effectPlays(const std::string& name);
    static engine::Point point(const std::string& name);

    Host host;
    engine::HeadlessDriver driver;
};

}  // namespace start_test
