#include "game/start/zuzu.h"

#include "engine/action/animate.h"
#include "engine/base/ref.h"
#include "game/start/start_values.h"
#include "xxx/frame/audio/audio.h"
#include "xxx/frame/res/animate.h"
#include "xxx/frame/ui/layer.h"

ZuZu::ZuZu()
    : xxx::Sprite("StartScene/start.plist/frame1.png", start_values::point("start.panda_pos")),
      removed(false) {}

void ZuZu::onRegister() {
    setOneTouched(true, 0, true);
}

void ZuZu::onRemove() {
    setOneTouched(false, 0, true);
    removed = true;
}

bool ZuZu::touchBegan(const engine::Point& point) {
    if (!isTouched(this, point)) return false;
    if (engine::Animate* wave = xxx::Animate::getAnimate("panda_start", false)) runAction(wave);
    xxx::Audio::playEffect("Box/sound/zuzu");
    if (!removed) {
        setOneTouched(false, 0, true);
        scheduleOnce(engine::sel(&ZuZu::recover), RECOVER_SECONDS);
    }
    return true;
}

// While the guide panel holds the screen, the mascot waits: registering now would put it ahead of
// the modal layer and let taps through the panel.
void ZuZu::recover(float) {
    if (removed) return;
    auto* layer = dynamic_cast<xxx::Layer*>(getParent());
    if (layer && !layer->isOneTouched()) {
        scheduleOnce(engine::sel(&ZuZu::recover), RECOVER_SECONDS);
        return;
    }
    setOneTouched(true, 0, true);
}
