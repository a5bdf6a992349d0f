/*
 * Drives a paged scroll view with simulated touches in a headless engine and checks where it
 * rests, which page it reports and which pages receive a tap. The usual path is show, which builds
 * the view on the fixture's layer, then drag, then settle, which runs enough frames for a slide to
 * end. The base size is 800 by 480, so a view resting on page n has x at -800 times n. Reading x
 * between drag and settle gives the place where the finger left the view.
 */
#include "xxx/frame/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using engine::Point;
using Log = std::vector<std::string>;

namespace ui_test {
namespace {

// A page that records the taps the view hands it.
struct Page : engine::Layer {
    bool touchBegan(engine::Touch* touch) override {
        taps.push_back(touch->getLocation());
        return false;
    }
    std::vector<Point> taps;
};

// Counts live views, to see that a view leaving the stage is let go.
struct CountedView : xxx::ScrollView {
    explicit CountedView(int page) : xxx::ScrollView(page) { ++alive; }
    ~CountedView() override { --alive; }
    static int alive;
};
int CountedView::alive = 0;

class ScrollViewTest : public UiTest {
protected:
    // A view of three pages on `page`, settled there.
    void show(int page, int pages = 3) {
        view = new CountedView(page);
        for (int i = 0; i < pages; ++i) {
            auto* p = engine::make<Page>();
            // The parameter hides the member of the same name, hence this->. Pages are appended,
            // so after a second show pages[0] is still the first view's page unless the vector was
            // cleared.
            this->pages.push_back(p);
            view->addPage(p);
        }
        layer->addChild(view);
        // Gives up the reference from new and leaves the stage as owner, so the view pointer must
        // not be used once the view has left the stage.
        view->release();
        settle();
    }
    void settle() { driver.stepSeconds(0.3f); }
    void drag(float dx, float dy = 0, float x = 400, float y = 240) {
        driver.touchDown(x, y);
        driver.touchMove(x + dx / 2, y + dy / 2);
        driver.touchMove(x + dx, y + dy);
        driver.touchUp(x + dx, y + dy);
    }
    float x() const { return view->getPosition().x; }

    CountedView* view = nullptr;
    std::vector<Page*> pages;
};

TEST_F(ScrollViewTest, PagesLieSideBySideAtTheBaseSize) {
    show(0);
    EXPECT_EQ(view->getPages(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i]->getPosition(), Point(800.0f * i, 0));
        EXPECT_EQ(pages[i]->getContentSize(), engine::Size(800, 480));
    }
    view->addPage(nullptr);
    EXPECT_EQ(view->getPages(), 3);
}

TEST_F(ScrollViewTest, AReleaseMovesOnePageOnlyPastAQuarterPageAndNeverBeyondTheEnds) {
    struct Case {
        int start;
        float dx;
        int page;
    };
    // A quarter of 800 is 200, and the limit itself does not turn the page: -200 from page 0
    // slides back, -201 goes to page 1. A long drag still counts once: -1700 from page 1 leaves x
    // at -2500, which then settles at -1600.
    const Case cases[] = {
        {0, 200, 0},  {0, 201, 0},  {0, -200, 0},  {0, -201, 1},  // first page
        {2, -200, 2}, {2, -201, 2}, {2, 200, 2},   {2, 201, 1},   // last page
        {1, 201, 0},  {1, -201, 2}, {1, -1700, 2}, {1, 1700, 0},  // one page per release
    };
    for (const Case& c : cases) {
        show(c.start);
        ASSERT_EQ(x(), -800.0f * c.start);
        drag(c.dx);
        EXPECT_EQ(x(), -800.0f * c.start + c.dx) << "the view follows the finger";
        settle();
        EXPECT_EQ(view->getCurrentPage(), c.page) << "from page " << c.start << " by " << c.dx;
        EXPECT_EQ(view->getPosition(), Point(-800.0f * c.page, 0))
            << "from page " << c.start << " by " << c.dx;
        view->removeFromParent();
        pages.clear();
    }
}

// The page turns by the finger's real distance from where it went down, whatever the number of
// moves it took: the moves' float sum of a 201-point drag can fall just under 201.
TEST_F(ScrollViewTest, ThePageTurnsByTheDistanceFromTheTouchsStartWhateverTheMoves) {
    struct Case {
        float dx;
        int page;
    };
    for (const Case& c : {Case{201, 0}, Case{-201, 2}, Case{200, 1}, Case{-200, 1}}) {
        for (int moves : {1, 2, 3, 7, 10, 13}) {
            show(1);
            driver.touchDown(300, 240);
            for (int k = 1; k <= moves; ++k)
                driver.touchMove(300 + c.dx * static_cast<float>(k) / moves, 240);
            driver.touchUp(300 + c.dx, 240);
            settle();
            EXPECT_EQ(view->getCurrentPage(), c.page) << c.dx << " in " << moves << " moves";
            view->removeFromParent();
            pages.clear();
        }
    }
}

TEST_F(ScrollViewTest, AFourPointMoveIsATapForTheCurrentPageAndTheViewStaysPut) {
    show(1);
    drag(4, 0, 300, 200);
    settle();
    ASSERT_EQ(pages[1]->taps.size(), 1u);
    // Taps are recorded in stage coordinates: with the view at -796, page 1 begins at 4 on the
    // stage, yet the recorded x is 304 and not 300.
    EXPECT_EQ(pages[1]->taps[0], Point(304, 200));
    EXPECT_TRUE(pages[0]->taps.empty());
    EXPECT_TRUE(pages[2]->taps.empty());
    EXPECT_EQ(x(), -800 + 4) << "a tap is not moved back";
    EXPECT_EQ(view->getCurrentPage(), 1);
}

TEST_F(ScrollViewTest, AFivePointMoveIsADragThatSnapsBack) {
    show(0);
    // The distance is measured along both axes: 3 across and 4 down make 5, a drag, although the
    // view moves only the 3 across.
    drag(3, 4);
    EXPECT_EQ(x(), 3);
    EXPECT_EQ(view->getPosition().y, 0) << "no vertical movement";
    settle();
    EXPECT_TRUE(pages[0]->taps.empty());
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, TheViewDoesNotSwallowTouchesFromTheButtonsOnItsPages) {
    view = new CountedView(0);
    auto* page = engine::make<Page>();
    view->addPage(page);
    addButton("b", Point(400, 240), page);
    layer->addChild(view);
    view->release();
    driver.tap(400, 240);
    EXPECT_EQ(log, (Log{"b.prehandle", "b.handle"}));
    EXPECT_EQ(page->taps.size(), 1u) << "and the page got the tap as well";
    log.clear();
    // 300 is past a quarter page, but a view with a single page has nowhere to turn, so x ends at
    // 0.
    drag(-300);
    settle();
    EXPECT_EQ(log, (Log{"b.prehandle"})) << "a drag off the button is no press";
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, ACancelledTouchLeavesTheViewWhereTheFingerLeftIt) {
    show(0);
    driver.touchDown(400, 240);
    driver.touchMove(300, 240);
    driver.touchCancel();
    settle();
    // A release after 100 points would slide back to 0; a cancel starts no slide.
    EXPECT_EQ(x(), -100);
    EXPECT_EQ(view->getCurrentPage(), 0);
}

TEST_F(ScrollViewTest, AViewSlidesToItsFirstPageOnEnteringOnlyWhenThatPageExists) {
    struct Case {
        int page;
        float x;
    };
    // Page 2 rests at -1600; page 5 of three does not exist, so the view stays at 0.
    for (const Case& c : {Case{0, 0}, Case{2, -1600}, Case{5, 0}}) {
        show(c.page);
        EXPECT_EQ(x(), c.x) << c.page;
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AViewThatLeftTheStageIsUnregisteredAndLetGo) {
    show(0);
    EXPECT_EQ(CountedView::alive, 1);
    view->removeFromParent();
    driver.step();
    EXPECT_EQ(CountedView::alive, 0);
}

}  // namespace
}  // namespace ui_test
