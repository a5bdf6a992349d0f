/*
 * Resolves the strip's path for the engine label and nests the two hooks inside the engine's enter
 * and exit, so a subclass can start timers in onRegister() and stop them in onRemove().
 */
#include "xxx/frame/ui/label_atlas.h"

#include "xxx/frame/config/localize.h"

namespace xxx {

// Static, so the constructor can call it while the engine base is not yet built.
std::string LabelAtlas::charMapPath(const std::string& charMapFile) {
    std::string path = "fonts/" + charMapFile;
    if (!Localize::DebugMode) path += Localize::EncodeSuffix;
    return path;
}

LabelAtlas::LabelAtlas(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                       int startChar)
    : engine::LabelAtlas(text, charMapPath(charMapFile), itemWidth, itemHeight, startChar) {
    // Hands the creation reference to the autorelease pool; a label that nothing has retained by
    // the time the pool drains is destroyed.
    autorelease();
}

void LabelAtlas::onEnter() {
    engine::LabelAtlas::onEnter();
    onRegister();
}

void LabelAtlas::onExit() {
    onRemove();
    engine::LabelAtlas::onExit();
}

void LabelAtlas::setAlign(int align) {
    switch (align) {
        case kAlignLeft:
            setAnchorPoint(engine::Point(0, 0.5f));
            break;
        case kAlignRight:
            setAnchorPoint(engine::Point(1, 0.5f));
            break;
        case kAlignCenter:
            setAnchorPoint(engine::Point(0.5f, 0.5f));
            break;
        default:
            break;
    }
}

}  // namespace xxx
