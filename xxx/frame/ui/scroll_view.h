#pragma once
#include "engine/base/ref_array.h"
#include "engine/math/geometry.h"
#include "engine/node/layer.h"

namespace xxx {

// A horizontal pager of full-screen pages (Localize::BaseWidth × BaseHeight), page i at
// x = i × BaseWidth; the view shows page i at x = −i × BaseWidth. It follows the finger
// horizontally; on release a drag of more than a quarter page (the distance from where the touch
// began) moves one page (never past the first or last), anything less snaps back. A touch that
// moved less than 5 points is a tap, handed to the current page's own touchBegan. The view claims
// every touch without swallowing it, so the receivers asked after it get the touch as well.
//
// Unlike the other framework nodes a new view is not autoreleased: its creator holds the creation
// reference and releases it once the view has been added to a parent.
class ScrollView : public engine::Layer {
public:
    explicit ScrollView(int currentPage);

    // A null page is ignored.
    void addPage(engine::Layer* page);
    // Moves (0.2 s) to the current page.
    virtual void goToPage();
    virtual void backToCurrentPage();
    int getCurrentPage() const { return currentPage; }
    int getPages() const { return pageCount; }

    // Registers after the pages have entered, so the view is asked before the pages' receivers.
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    static constexpr float kPageMoveTime = 0.2f;
    // A touch that moved less than this (in all) is a tap.
    static constexpr float kTapDistance = 5;

protected:
    engine::Point touchStart;
    engine::Point touchEnd;
    engine::Point lastTouch;
    int pageCount = 0;
    int currentPage;
    engine::RefArray<engine::Layer> pageLayers;
};

}  // namespace xxx
