#pragma once
#include <string>

#include "engine/math/geometry.h"
#include "engine/node/sprite.h"
#include "xxx/frame/scene/i_rex_callback.h"
#include "xxx/frame/scene/notification.h"
#include "xxx/frame/ui/node_util.h"

namespace xxx {

// A sprite showing a named frame ("GameScene/layer.plist/win_star1.png", "Box/welcome.png").
// onRegister runs once it is on stage, onRemove just before it leaves. A new sprite is
// autoreleased. A missing frame is logged by Texture::getFrame and gives an empty sprite.
class Sprite : public engine::Sprite, public virtual IRexCallback, public Notification, public NodeUtil {
public:
    Sprite(const std::string& frameName, const engine::Point& position);

    void onEnter() override;
    void onExit() override;
    void onRegister() override {}
    void onRemove() override {}

    // Shows another named frame; size and texture follow it, position and scale stay.
    void setImage(const std::string& frameName);
};

}  // namespace xxx
