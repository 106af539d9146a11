/*
 * Checks how MainPanelView turns gem amounts and levels into text.
 */
#include "hub/MainPanelView.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(HubFrameTextTest, GemsShowTheWholeNumberBelowTheValueInSinglePrecision)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float rounds to 16777216, and -0.5 is floored to -1 where
    // truncation would give 0.
    for (const Case& c : {Case{1234.9, "1234"}, Case{0.0, "0"}, Case{0.999, "0"}, Case{5.0, "5"},
                          Case{99999.99, "99999"}, Case{16777217.0, "16777216"}, Case{-0.5, "-1"}})
        EXPECT_EQ(MainPanelView::GemText(c.value), c.text) << c.value;
}

TEST(HubFrameTextTest, TheLevelIsLvFollowedByTheNumberWithNoBlank)
{
    EXPECT_EQ(MainPanelView::LvText(12), "LV12");
    EXPECT_EQ(MainPanelView::LvText(0), "LV0");
    EXPECT_EQ(MainPanelView::LvText(100), "LV100");
}

} // namespace
