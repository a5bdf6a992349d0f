#include "app/shell/launch_sequence.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "game/play/level_vo.h"
#include "game/play/progress.h"
#include "game/start/logo_scene.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/config/value_object.h"
#include "xxx/frame/res/res_loader.h"
#include "xxx/frame/scene/notification_center.h"

namespace shell {
namespace {

constexpr int kBusCapacity = 100;

struct LaunchStep {
    const char* what;
    void (*run)();
};

void takeView() {
    engine::Director::shared()->setDisplayStats(false);
}

void releaseMode() {
    xxx::Localize::setDebugMode(false);
}

void frameInterval() {
    engine::Director::shared()->setAnimationInterval(1.0 / 60);
}

void languageAndCountry() {
    xxx::Localize::initNation();
    engine::log("GameApplication: language \"%s\" (%s), country \"%s\"", xxx::Localize::Nation.c_str(),
                xxx::Localize::Lang.c_str(), xxx::Localize::Country.c_str());
}

void messageBus() {
    xxx::NotificationCenter::sharedNotifCenter(kBusCapacity);
}

// The level records, and the rule that keeps their stored progress from going down.
void levelRecordType() {
    xxx::ValueObject::registerType(LevelVo::TAG, LevelVo::create, LevelVo::createArray);
    Progress::keepBestWhenMerged();
}

void defaultManifest() {
    xxx::ResLoader::loadDefaultRes();
}

void layoutBaseSize() {
    xxx::Localize::initOther();
}

void firstScene() {
    engine::Director::shared()->runWithScene(new LogoScene());
}

// The order carries dependencies: the language decides which localised files the default manifest
// reads; the level record type must be known before the first value file is parsed; the layout
// base size is read from the default values; the bus gets its capacity only at its first use.
const std::vector<LaunchStep>& launchSteps() {
    static const std::vector<LaunchStep> steps = {
        {"director view, frame statistics off", takeView},
        {"localisation debug mode off", releaseMode},
        {"frame interval 1/60 s", frameInterval},
        {"language and country", languageAndCountry},
        {"message bus with room for 100 observers", messageBus},
        {"level record type \"Level\"", levelRecordType},
        {"default manifest", defaultManifest},
        {"layout base size", layoutBaseSize},
        {"first scene, without a transition", firstScene},
    };
    return steps;
}

}  // namespace

void runLaunchSequence() {
    int number = 1;
    for (const LaunchStep& step : launchSteps()) {
        engine::log("GameApplication: launch step %d, %s", number++, step.what);
        step.run();
    }
}

}  // namespace shell
