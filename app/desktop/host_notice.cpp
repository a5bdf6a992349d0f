#include "app/desktop/host_notice.h"

#include "engine/base/log.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"

namespace desktop {
namespace {

const engine::Color4B kBand(0x3B, 0x33, 0x55, 220);
const engine::Color3B kWhite(0xFF, 0xFF, 0xFF);
constexpr float kBandWidth = 600;
constexpr float kBandHeight = 56;
constexpr float kBandTop = 470;

}  // namespace

const char* alreadyOpenText(const std::string& hostLanguage) {
    if (hostLanguage == "zh") return "游戏已经打开了，就在这里";
    if (hostLanguage == "zhT") return "遊戲已經打開了，就在這裡";
    if (hostLanguage == "ja") return "ゲームは もう ひらいています";
    return "The game is already open: here it is";
}

HostNotice::~HostNotice() {
    if (node_) node_->release();
}

void HostNotice::showAlreadyOpen() {
    if (!node_) {
        node_ = new engine::Node();
        auto* band = new engine::LayerColor(kBand, kBandWidth, kBandHeight);
        band->setPosition((800 - kBandWidth) / 2, kBandTop - kBandHeight);
        node_->addChild(band);
        band->release();
        auto* label = new engine::LabelTTF(alreadyOpenText(texts_.language), texts_.font, 26);
        label->setColor(kWhite);
        label->setPosition(400, kBandTop - kBandHeight / 2);
        node_->addChild(label);
        label->release();
    }
    until_ = clock_() + kShownSeconds;
    engine::log("Host: another copy was started; this window raised, \"%s\" shown",
                alreadyOpenText(texts_.language));
}

bool HostNotice::shown() const {
    return node_ && clock_() < until_;
}

void HostNotice::draw(engine::Renderer* renderer) {
    if (shown()) node_->visit(renderer);
}

}  // namespace desktop
