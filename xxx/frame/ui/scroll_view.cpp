#include "xxx/frame/ui/scroll_view.h"

#include "engine/action/actions.h"
#include "engine/core/director.h"
#include "engine/input/touch_dispatcher.h"
#include "xxx/frame/config/localize.h"

namespace xxx {
namespace {

engine::Point layoutPoint(engine::Touch* touch) {
    return engine::Director::shared()->convertToGL(touch->getLocationInView());
}

}  // namespace

ScrollView::ScrollView(int currentPage) : currentPage(currentPage) {}

void ScrollView::addPage(engine::Layer* page) {
    if (!page) return;
    page->setContentSize(
        engine::Size(static_cast<float>(Localize::BaseWidth), static_cast<float>(Localize::BaseHeight)));
    // pageCount is still the old count here and so the new page's index: the third page lands at 2
    // × BaseWidth.
    page->setPosition(static_cast<float>(pageCount * Localize::BaseWidth), 0);
    addChild(page);
    pageLayers.add(page);
    pageCount = static_cast<int>(pageLayers.size());
}

void ScrollView::goToPage() {
    engine::Point target(static_cast<float>(-currentPage * Localize::BaseWidth), 0);
    runAction(engine::make<engine::MoveTo>(kPageMoveTime, target));
}

void ScrollView::backToCurrentPage() {
    goToPage();
}

void ScrollView::onEnter() {
    engine::Layer::onEnter();
    engine::TouchDispatcher::shared()->addTargetedDelegate(this, 0, false);
    if (currentPage != 0 && currentPage < pageCount) goToPage();
}

void ScrollView::onExit() {
    engine::TouchDispatcher::shared()->removeDelegate(this);
    engine::Layer::onExit();
}

bool ScrollView::touchBegan(engine::Touch* touch) {
    touchStart = lastTouch = layoutPoint(touch);
    return true;
}

void ScrollView::touchMoved(engine::Touch* touch) {
    engine::Point point = layoutPoint(touch);
    // Adds only the movement since the last point and keeps y, so the view does not jump to the
    // finger.
    setPosition(getPosition().x + (point.x - lastTouch.x), getPosition().y);
    lastTouch = point;
}

void ScrollView::touchEnded(engine::Touch* touch) {
    touchEnd = layoutPoint(touch);
    float dx = touchEnd.x - touchStart.x, dy = touchEnd.y - touchStart.y;
    if (dx * dx + dy * dy < kTapDistance * kTapDistance) {
        if (currentPage >= 0 && currentPage < pageCount) pageLayers.at(currentPage)->touchBegan(touch);
        return;
    }
    // The finger's own distance from where it went down: the view's position is a float sum of
    // every move, which can fall just short of the distance (a 201-point drag ending at 200.9997).
    const float quarter = static_cast<float>(Localize::BaseWidth) / 4;
    int before = currentPage;
    if (dx > quarter && currentPage > 0) {
        --currentPage;
    } else if (dx < -quarter && currentPage < pageCount - 1) {
        ++currentPage;
    }
    if (currentPage != before) {
        goToPage();
    } else {
        backToCurrentPage();
    }
}

void ScrollView::touchCancelled(engine::Touch*) {}

}  // namespace xxx
