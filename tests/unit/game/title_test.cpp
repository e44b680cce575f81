/*
 * Checks two parts of the title screen without drawing it. menuMove is a plain function from an
 * item and a typed control to the next item, so a table covers it; the credits scroller keeps its
 * position in globals, which resetScroller must put back to the start before frames are counted.
 */
#include "game/title.h"
#include "gfx/scene.h"
#include "input/keyhelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// MENU_PRESS_START lies outside the ring: it is left forwards to the first item or backwards to
// the last, and wrapping never returns to it. Controls other than the arrows leave the item alone.
TEST(TitleMenu, ArrowsWrapRoundTheFiveItems) {
    struct Case {
        int item, typed, expected;
    };
    const Case cases[] = {
        {MENU_PRESS_START, CTRL_RIGHT, MENU_NEW_GAME},
        {MENU_PRESS_START, CTRL_DOWN, MENU_NEW_GAME},
        {MENU_PRESS_START, CTRL_LEFT, MENU_EXIT},
        {MENU_PRESS_START, CTRL_UP, MENU_EXIT},
        {MENU_NEW_GAME, CTRL_DOWN, MENU_CONTINUE},
        {MENU_OPTIONS, CTRL_RIGHT, MENU_EXIT},
        {MENU_EXIT, CTRL_DOWN, MENU_NEW_GAME},
        {MENU_NEW_GAME, CTRL_UP, MENU_EXIT},
        {MENU_HISCORES, CTRL_LEFT, MENU_CONTINUE},
        {MENU_HISCORES, CTRL_JUMP, MENU_HISCORES},
        {MENU_PRESS_START, CTRL_SELECT, MENU_PRESS_START},
        {MENU_OPTIONS, 0, MENU_OPTIONS},
    };
    for (const Case &c : cases)
        EXPECT_EQ(menuMove(c.item, c.typed), c.expected) << c.item << " " << c.typed;
}

TEST(TitleMenu, CreditsMoveACharacterEverySixteenFramesAndStartAgain) {
    const char *text = "  AB";
    scroller = text;
    resetScroller();
    EXPECT_EQ(scrollmax, 4);
    std::vector<int> starts;
    for (int frame = 1; frame <= 16 * 5; frame++) {
        advanceScroller();
        // scrolldx is back at 0 only on the frame that moves to a new character, so 80 frames
        // record five starts, with index 3 followed by 0.
        if (scrolldx == 0) starts.push_back(scrollidx);
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 2, 3, 0, 1}));
    scrollidx = 3;
    scrolldx = 9;
    resetScroller();
    EXPECT_EQ(scrollidx, 0);
    EXPECT_EQ(scrolldx, 0);
    EXPECT_EQ(scroller, text); // a reset keeps the text it has
}

} // namespace
