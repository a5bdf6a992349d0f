/*
 * Shows a timed line of text in a band near the top of the frame. showAlreadyOpen only sets a
 * deadline on the host's clock; draw, called every frame, builds the node while the deadline lies
 * ahead and drops it afterwards.
 */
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

HostNotice::HostNotice(const HostTexts& texts, Clock clock)
    : texts_(texts), clock_(std::move(clock)), node_([this] { return build(); }) {}

engine::Node* HostNotice::build() const {
    auto* node = new engine::Node();
    auto* band = new engine::LayerColor(kBand, kBandWidth, kBandHeight);
    // On the 800 unit wide design the band starts at x = 100 and spans y 414 to 470.
    band->setPosition((800 - kBandWidth) / 2, kBandTop - kBandHeight);
    node->addChild(band);
    band->release();
    auto* label = new engine::LabelTTF(texts_.alreadyOpen, texts_.font, 26);
    label->setColor(kWhite);
    label->setPosition(400, kBandTop - kBandHeight / 2);
    node->addChild(label);
    label->release();
    return node;
}

void HostNotice::showAlreadyOpen() {
    // A second call while the line is up restarts the time; it does not add to it.
    until_ = clock_() + kShownSeconds;
    engine::log("Host: another copy was started; this window raised, \"%s\" shown",
                texts_.alreadyOpen.c_str());
}

bool HostNotice::shown() const {
    return clock_() < until_;
}

void HostNotice::draw(engine::Renderer* renderer) {
    if (shown()) {
        node_.get()->visit(renderer);
    } else if (node_.built()) {
        node_.drop();
    }
}

}  // namespace desktop
