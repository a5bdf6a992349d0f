#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/node/sprite_frame.h"
#include "engine/platform/host_services.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/testing/headless_driver.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/scene/game_controller.h"
#include "xxx/frame/ui/button.h"
#include "xxx/frame/ui/layer.h"

namespace ui_test {

// A screen that keeps its sound switches, like the play scene.
class SwitchScene : public xxx::GameController {
public:
    void startup() override {}
    void setAudioController(int kind, bool on) override { switches[kind] = on; }
    bool getAudioController(int kind) override {
        auto found = switches.find(kind);
        return found == switches.end() || found->second;
    }
    std::map<int, bool> switches;
};

// Host services that only count the quit dialogs asked for.
class QuitDialogHost : public engine::HostServices {
public:
    QuitDialogHost() { engine::setHostServices(this); }
    ~QuitDialogHost() override { engine::setHostServices(nullptr); }
    void addAd(int, int, int, int, int, int, int) override {}
    void destroyAd() override {}
    std::optional<std::string> getCountry() override { return std::nullopt; }
    void showIsQuitDialog() override { ++quitDialogs; }
    std::string getSDCardPath() override { return ""; }
    int quitDialogs = 0;
};

// A button that writes its presses into a shared log.
class LogButton : public xxx::Button {
public:
    LogButton(const std::string& name, const std::string& frame, const engine::Point& position,
              std::vector<std::string>* log)
        : xxx::Button(frame, position, 0), name(name), log(log) {}
    void prehandle() override { log->push_back(name + ".prehandle"); }
    void handle() override { log->push_back(name + ".handle"); }

    std::string name;
    std::vector<std::string>* log;
};

// A fresh engine with a running scene holding one framework layer; frames are registered without
// textures (only their size matters to touches).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        xxx::Localize::BaseWidth = 800;
        xxx::Localize::BaseHeight = 480;
        scene = new SwitchScene;
        engine::Director::shared()->runWithScene(scene);
        layer = new xxx::Layer;
        scene->addChild(layer);
        driver.step();
    }
    void TearDown() override { engine::SpriteFrameCache::shared()->removeAllSpriteFrames(); }

    // A frame `width` × `height` design units large, named `name`.
    static void addFrame(const std::string& name, float width, float height) {
        float density = engine::Texture2D::packDensity();
        engine::Size pixels(width * density, height * density);
        auto* frame = engine::make<engine::SpriteFrame>(
            nullptr, engine::Rect(0, 0, pixels.width, pixels.height), false, engine::Point(), pixels);
        engine::SpriteFrameCache::shared()->addSpriteFrame(frame, name);
    }

    LogButton* addButton(const std::string& name, const engine::Point& position,
                         engine::Node* parent = nullptr) {
        addFrame("ui/button.png", 100, 50);
        auto* button = new LogButton(name, "ui/button.png", position, &log);
        (parent ? parent : layer)->addChild(button);
        return button;
    }

    engine::HeadlessDriver driver;
    SwitchScene* scene = nullptr;
    xxx::Layer* layer = nullptr;
    std::vector<std::string> log;
};

}  // namespace ui_test
