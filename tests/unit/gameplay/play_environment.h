#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/node/node.h"
#include "engine/testing/headless_driver.h"
#include "temp_folder.h"

namespace play_test {

// One message seen on the bus: its name, the stepped time it came at, the countdown's time left
// when a countdown posted it, and the object posted with it.
struct Message {
    std::string name;
    float at = 0;
    float timeLeft = -1;
    engine::Ref* object = nullptr;
};

class Listener;

// Records the named messages, both kinds of post, with the stepped time.
class BusLog {
public:
    explicit BusLog(const std::vector<const char*>& names);
    ~BusLog();
    std::vector<std::string> names() const;
    int count(const std::string& name) const;
    std::vector<Message> messages;

private:
    std::vector<Listener*> listeners;
};

// A fresh engine on top of the framework launched once on the real pack (English, default
// country), drawing into an offscreen 1280 x 768 surface, with its own settings file per test.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps until `condition` holds, giving up after `seconds` of stepped time. Each frame also
    // leaves the worker threads a little real time.
    bool stepUntil(const std::function<bool()>& condition, float seconds);
    void stepSeconds(float seconds) { driver.stepSeconds(seconds); }
    engine::Node* node(const std::vector<int>& tags) const { return driver.findNode(tags); }
    // Saves the frame drawn next under the build's screenshot folder.
    void screenshot(const std::string& name);

    engine::HeadlessDriver driver;
    TempFolder settingsTemp;
    std::string settingsFolder;
};

// Stepped seconds since the test began.
float now();

}  // namespace play_test
