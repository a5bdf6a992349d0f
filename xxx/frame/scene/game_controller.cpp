/*
 * Ties a scene's life to the engine's enter and exit callbacks: registering and building on entry,
 * the ad once the transition is over, release on exit. Each override calls the engine's version
 * first. Named objects are kept in the shared GameModel, not in the controller, so they are not
 * removed with it.
 */
#include "xxx/frame/scene/game_controller.h"

#include "app/bridge/java_calls.h"
#include "engine/store/user_default.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/config/localize.h"
#include "xxx/frame/scene/director.h"
#include "xxx/frame/scene/game_model.h"

namespace xxx {

GameController::GameController() {
    autorelease();
}

bool GameController::setAdLayout(layout&) {
    return false;
}

void GameController::setAudioController(int, bool) {}

bool GameController::getAudioController(int) {
    return true;
}

void GameController::onPreLoad(engine::Scene* scene) {
    Director::replaceScene(scene, false, true);
}

void GameController::onEnter() {
    engine::Scene::onEnter();
    // Reset on each entry, so a controller that enters again counts as the current scene.
    leaving = false;
    if (onRexCallback) onRegister();
    if (onStartup) startup();
}

void GameController::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    addAd();
}

void GameController::onExit() {
    engine::Scene::onExit();
    if (onRexCallback) onRemove();
    removeAd();
}

void GameController::onExitTransitionDidStart() {
    engine::Scene::onExitTransitionDidStart();
    leaving = true;
    lastOwnEffect = Audio::effectPlaysSoFar();
}

// If 12 was noted when the switch began, plays up to 12 stop, while play 13 from the next scene
// continues. Before a switch every effect stops.
void GameController::stopOwnEffects() {
    if (leaving) {
        Audio::stopEffectsPlayedUpTo(lastOwnEffect);
    } else {
        Audio::stopAllEffect();
    }
}

void GameController::addObject(Object* object) {
    GameModel::getInstance()->addObject(object);
}

void GameController::removeObject(std::string name) {
    GameModel::getInstance()->removeObject(std::move(name));
}

Object* GameController::getObject(std::string name) {
    return GameModel::getInstance()->getObject(std::move(name));
}

void GameController::addAd() {
    // adLayout persists between calls, so fields an override leaves alone keep their earlier
    // values.
    if (!setAdLayout(adLayout)) return;
    std::string key = "game_ad_" + Localize::Lang;
    int setting = engine::UserDefault::shared()->getIntegerForKey(key.c_str(), 0);
    addAdJNI(setting, adLayout.flag ? 1 : 0, adLayout.placement, adLayout.margin0, adLayout.margin1,
             adLayout.margin2, adLayout.margin3);
}

void GameController::removeAd() {
    destroyAdJNI();
}

}  // namespace xxx
