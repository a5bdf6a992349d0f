#include "app/desktop/ad_banner.h"

#include <algorithm>
#include <cstdio>

#include "app/desktop/host_notice.h"
#include "app/desktop/host_overlay.h"
#include "engine/core/director.h"
#include "engine/node/label_ttf.h"
#include "engine/node/layer.h"

namespace desktop {
namespace {

constexpr float kBannerWidth = 320;
constexpr float kBannerHeight = 50;
constexpr float kDesignHeight = 480;

constexpr int kHorizontalMask = 0x07;
constexpr int kCentreHorizontal = 1;
constexpr int kLeft = 3;
constexpr int kRight = 5;
constexpr int kVerticalMask = 0x70;
constexpr int kCentreVertical = 0x10;
constexpr int kBottom = 0x50;

const engine::Color4B kPanelColor(250, 220, 60, 255);
const engine::Color3B kTextColor(60, 40, 20);

}  // namespace

PixelRect bannerRect(const AdRequest& request, int surfaceWidth, int surfaceHeight) {
    // At 1280 x 768 the density is 768 / 480 = 1.6 and the banner 512 x 80 pixels. Placement 81 (1
    // + 80) without margins then gives x = (1280 - 512) / 2 = 384 and y = 768 - 80 = 688. Surfaces
    // lower than 480 keep density 1.
    float density = std::max(1.0f, surfaceHeight / kDesignHeight);
    PixelRect rect;
    rect.width = static_cast<int>(kBannerWidth * density);
    rect.height = static_cast<int>(kBannerHeight * density);
    // No horizontal bits place the view on the left, as a phone's layout does.
    switch (request.placement & kHorizontalMask) {
        case kCentreHorizontal:
            // When centred, the two margins pull against each other: left 10 and right 4 move the
            // banner 6 pixels to the right.
            rect.x = (surfaceWidth - rect.width) / 2 + request.margin0 - request.margin2;
            break;
        case kRight:
            rect.x = surfaceWidth - rect.width - request.margin2;
            break;
        case kLeft:
        default:
            rect.x = request.margin0;
            break;
    }
    switch (request.placement & kVerticalMask) {
        case kBottom:
            rect.y = surfaceHeight - rect.height - request.margin3;
            break;
        case kCentreVertical:
            rect.y = (surfaceHeight - rect.height) / 2 + request.margin1 - request.margin3;
            break;
        default:
            rect.y = request.margin1;
            break;
    }
    return rect;
}

AdBanner::AdBanner()
    : panel_(new engine::LayerColor(kPanelColor, 1, 1)), label_(new engine::LabelTTF("", "Arial", 22)) {
    label_->setColor(kTextColor);
    panel_->addChild(label_);
}

// The banner keeps its own references from new for its whole life; the label is also held by the
// panel as its child, so both need a release here.
AdBanner::~AdBanner() {
    panel_->release();
    label_->release();
}

void AdBanner::show(const AdRequest& request) {
    request_ = request;
    char text[64];
    std::snprintf(text, sizeof text, "AD  setting %d", request.setting);
    label_->setString(text);
}

void AdBanner::remove() {
    request_.reset();
}

void AdBanner::draw(engine::Renderer* renderer) {
    if (!request_ || !placeholderDrawn_) return;
    engine::Director* director = engine::Director::shared();
    engine::Size frame = director->getFrameSize();
    PixelRect rect = bannerRect(*request_, static_cast<int>(frame.width), static_cast<int>(frame.height));
    // Pixels (origin top left) to design units (origin bottom left).
    engine::Point topLeft = director->convertToGL(engine::Point(rect.x, rect.y));
    engine::Point bottomRight =
        director->convertToGL(engine::Point(rect.x + rect.width, rect.y + rect.height));
    // With y pointing up, the top edge has the larger y, so the height is top minus bottom and the
    // panel's position is the lower left corner.
    engine::Size size(bottomRight.x - topLeft.x, topLeft.y - bottomRight.y);
    panel_->setPosition(topLeft.x, bottomRight.y);
    panel_->setContentSize(size);
    label_->setPosition(size.width / 2, size.height / 2);
    panel_->visit(renderer);
}

void OverlayRenderer::endFrame() {
    // The order is the stacking: the overlay covers the banner, and the notice covers both.
    banner_.draw(surface_);
    if (overlay_) overlay_->draw(surface_);
    if (notice_) notice_->draw(surface_);
    surface_->endFrame();
}

}  // namespace desktop
