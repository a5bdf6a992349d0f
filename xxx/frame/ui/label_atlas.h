#pragma once
#include <string>

#include "engine/node/label_atlas.h"
#include "xxx/frame/scene/i_rex_callback.h"
#include "xxx/frame/scene/notification.h"
#include "xxx/frame/ui/node_util.h"

namespace xxx {

// A character-map label whose strip is read from "fonts/" + charMapFile, with the release-mode
// suffix unless the localisation is in debug mode. onRegister runs once it is on stage, onRemove
// just before it leaves. A new label is autoreleased.
class LabelAtlas : public engine::LabelAtlas,
                   public virtual IRexCallback,
                   public Notification,
                   public NodeUtil {
public:
    LabelAtlas(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
               int startChar);

    void onEnter() override;
    void onExit() override;
    void onRegister() override {}
    void onRemove() override {}

    // The position is the label's left edge, right edge or centre (vertically its middle).
    void setAlignLeft() { setAlign(kAlignLeft); }
    void setAlignRight() { setAlign(kAlignRight); }
    void setAlignCenter() { setAlign(kAlignCenter); }
    // kAlignCenter, kAlignLeft or kAlignRight; any other value changes nothing.
    void setAlign(int align);

    static constexpr int kAlignCenter = 0;
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignRight = 2;

    // The strip's path as the label reads it.
    static std::string charMapPath(const std::string& charMapFile);
};

}  // namespace xxx
