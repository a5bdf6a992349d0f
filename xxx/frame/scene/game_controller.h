#pragma once
#include <string>

#include "engine/node/node.h"
#include "xxx/frame/scene/i_rex_callback.h"
#include "xxx/frame/scene/layout.h"
#include "xxx/frame/scene/notification.h"
#include "xxx/frame/scene/object.h"

namespace xxx {

// Base of every screen. On entering the stage: onRegister (acquire, subscribe), then startup
// (build). When the entry transition has finished: the ad request. On leaving: onRemove (release,
// unsubscribe), then the ad is removed. A new controller is autoreleased: pass it to
// Director::replaceScene (or retain it) in the same frame.
class GameController : public engine::Scene, public Notification, public IRexCallback {
public:
    GameController();

    // Fills the ad placement; false: no ad.
    virtual bool setAdLayout(layout& adLayout);
    void onRegister() override {}
    void onRemove() override {}
    virtual void startup() = 0;
    // The scene's sound switch: kind 1 background music, kind 2 effects.
    virtual void setAudioController(int kind, bool on);
    virtual bool getAudioController(int kind);
    // Reached through Director::replaceScene with preload; must end, now or later, in
    // Director::replaceScene(scene, false, true). The base switches at once.
    virtual void onPreLoad(engine::Scene* scene);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Notes where the effects of this scene end: those played from here on belong to the next.
    void onExitTransitionDidStart() override;

    void addObject(Object* object);
    void removeObject(std::string name);
    Object* getObject(std::string name);

    // Asks the Java side for this scene's ad, with the stored setting "game_ad_" + language.
    void addAd();
    void removeAd();
    void setOnRexCallback(bool on) { onRexCallback = on; }
    void setOnStartup(bool on) { onStartup = on; }

protected:
    // True from the start of the switch away from this scene.
    bool isLeaving() const { return leaving; }
    // Stops the effects this scene played: on its way out, those its successor has started since
    // the switch began go on.
    void stopOwnEffects();

private:
    bool leaving = false;
    unsigned long lastOwnEffect = 0;
    layout adLayout;
    bool onRexCallback = true;
    bool onStartup = true;
};

}  // namespace xxx
