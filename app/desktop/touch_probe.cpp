/*
 * Logs touches and changes of scene. The constructor and destructor tie the registration with the
 * shared dispatcher to the object's lifetime, while a scene change is noticed only when the owner
 * calls noteScene().
 */
#include "app/desktop/touch_probe.h"

#include <climits>

#include "app/host_common/scene_name.h"
#include "engine/base/log.h"
#include "engine/input/touch_dispatcher.h"

namespace desktop {

TouchProbe::TouchProbe() {
    engine::TouchDispatcher::shared()->addTargetedDelegate(this, INT_MIN, false);
}

TouchProbe::~TouchProbe() {
    engine::TouchDispatcher::shared()->removeDelegate(this);
}

bool TouchProbe::touchBegan(engine::Touch* touch) {
    engine::log("Touch: began at (%.0f, %.0f)", touch->getLocation().x, touch->getLocation().y);
    return true;
}

void TouchProbe::touchEnded(engine::Touch* touch) {
    engine::log("Touch: ended at (%.0f, %.0f)", touch->getLocation().x, touch->getLocation().y);
}

void TouchProbe::touchCancelled(engine::Touch* touch) {
    engine::log("Touch: cancelled at (%.0f, %.0f)", touch->getLocation().x, touch->getLocation().y);
}

void TouchProbe::noteScene() {
    std::string scene = runningSceneClassName();
    if (scene == scene_) return;
    // The empty name is kept too, so a scene that returns after a gap seen here is logged again.
    scene_ = scene;
    if (!scene.empty()) engine::log("Scene: %s", scene.c_str());
}

}  // namespace desktop
