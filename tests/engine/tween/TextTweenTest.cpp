/*
 * Drives text tweens over a label by hand-fed frames of 0.1 s and compares the visible string
 * after each step, so a duration of 0.4 s means four steps. The label is read and written through
 * the tween's getter and setter, while a few tests call the static counting and composing
 * functions directly with no tween at all. Between them they pin how new text replaces old, what
 * counts as one character, and how bad input is reported.
 */
#include "TweenFixture.h"

#include "engine/tween/TextTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/LogCapture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::ScrambleMode;
using engine::TextTween;
using tween_test::TextDouble;
using tween_test::TweenFixture;

namespace
{

class TextTweenTest : public TweenFixture
{
protected:
    // Steps one frame at a time and collects the text after each.
    std::vector<std::string> Frames(int count)
    {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
        {
            Step();
            out.push_back(label.text);
        }
        return out;
    }

    TextDouble label;
};

} // namespace

TEST_F(TextTweenTest, TypesCodePointsOneByOne)
{
    // Four characters over 0.4 s give one per step. Each takes three bytes in UTF-8, so cutting by
    // bytes would show broken text in between.
    engine::DoText(&label, "你好世界", 0.4f).SetEase(Ease::Linear);
    const std::vector<std::string> expected = {"你", "你好", "你好世", "你好世界"};
    EXPECT_EQ(Frames(4), expected);
}

TEST_F(TextTweenTest, OverwritesTheOldTextUntilTheNewOneStandsAlone)
{
    label.text = "abcdef";
    engine::DoText(&label, "XY", 0.6f).SetEase(Ease::Linear);
    // Progress runs over the longer of the two texts, here six characters in six steps. At step 3
    // the new text is used up, and the old tail from index 3 follows it: "XY" + "def".
    const std::vector<std::string> expected = {"Xbcdef", "XYcdef", "XYdef", "XYef", "XYf", "XY"};
    EXPECT_EQ(Frames(6), expected);
}

TEST_F(TextTweenTest, TheSameTextNeverChangesAndStillCompletesOnce)
{
    label.text = "stay";
    int changes = 0;
    std::string shown = label.text;
    engine::DoText([&] { return shown; },
                   [&](std::string text)
                   {
                       if (text != shown) ++changes;
                       shown = std::move(text);
                   },
                   "stay", 0.5f)
        .OnComplete(Record("finish"));
    // The tween ends on step 5; the three extra steps would reveal a second completion.
    Step(8);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shown, "stay");
    EXPECT_EQ(events.Count("finish"), 1u);
}

TEST_F(TextTweenTest, RichTextKeepsTagsWhole)
{
    struct Case
    {
        std::size_t shown;
        const char* expected;
    };
    const std::string end = "<color=red>ab</color>c<sprite=3>d";
    // Colour tags count as nothing but the sprite tag counts as one character: a, b, c, sprite, d
    // make 5.
    EXPECT_EQ(TextTween::CountCharacters(end, true), 5u);
    EXPECT_EQ(TextTween::CountCharacters(end, false), std::string(end).size());
    const Case cases[] = {
        {0, ""},
        {1, "<color=red>a"},
        {2, "<color=red>ab</color>"},
        {3, "<color=red>ab</color>c"},
        {4, "<color=red>ab</color>c<sprite=3>"},
        {5, "<color=red>ab</color>c<sprite=3>d"},
        {9, "<color=red>ab</color>c<sprite=3>d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTween::Compose("", end, c.shown, true), c.expected) << c.shown;
    EXPECT_EQ(TextTween::Compose("a<b", "x<y", 1, true), "x<b") << "a lone '<' is a character";
}

TEST_F(TextTweenTest, RichTextTweenEndsExactlyOnTheNewText)
{
    label.text = "<b>old</b>";
    engine::DoText(&label, "<i>new text</i>", 0.8f, true).SetEase(Ease::Linear);
    // Eight visible characters in 0.8 s is one per step. After two, "<i>ne" is followed by the old
    // text from its third visible character, "d</b>".
    Step(2);
    EXPECT_EQ(label.text, "<i>ned</b>") << "two characters typed, the old tail after them";
    Step(6);
    EXPECT_EQ(label.text, "<i>new text</i>");
}

TEST_F(TextTweenTest, ScramblingShowsRandomCharactersOfTheSet)
{
    testing_support::SeededRandom seed(7);
    engine::DoText(&label, "abcd", 0.4f, false, ScrambleMode::Numerals).SetEase(Ease::Linear);
    Step();
    // Positions not yet typed are filled with random digits, so the length is full from the first
    // step.
    ASSERT_EQ(label.text.size(), 4u);
    EXPECT_EQ(label.text[0], 'a');
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(label.text[i] >= '0' && label.text[i] <= '9') << label.text;
    Step(3);
    EXPECT_EQ(label.text, "abcd");

    label.text.clear();
    engine::DoText(&label, "xy", 0.2f, false, ScrambleMode::Custom, "★");
    Step();
    EXPECT_EQ(TextTween::CountCharacters(label.text, false), 2u);
}

TEST_F(TextTweenTest, CustomScrambleWithoutCharactersIsLogged)
{
    testing_support::LogCapture log;
    engine::DoText(&label, "ab", 0.2f, false, ScrambleMode::Custom, "");
    EXPECT_TRUE(log.HasError("custom scrambling without characters"));
    Step(2);
    EXPECT_EQ(label.text, "ab");
}

TEST_F(TextTweenTest, BrokenUtf8CountsEachBadByteOnce)
{
    const std::string broken = "a\xE4\xBD"; // a truncated three-byte sequence
    // 0xE4 announces three bytes but only one follows, so both count singly: 'a' + 2 = 3.
    EXPECT_EQ(TextTween::CountCharacters(broken, false), 3u);
    EXPECT_EQ(TextTween::Compose("", broken, 2, false), "a\xE4");
}

TEST_F(TextTweenTest, ChangeEndValueTakesText)
{
    testing_support::LogCapture log;
    engine::TweenHandle tween = engine::DoText(&label, "one", 0.3f).SetEase(Ease::Linear);
    tween.ChangeEndValue(std::string("two"));
    // The float is refused with an error and the end value set before it stays.
    tween.ChangeEndValue(3.0f);
    EXPECT_TRUE(log.HasError("TextTween::ChangeEndValue: a text tween takes text, not a float"));
    Step(3);
    EXPECT_EQ(label.text, "two");
}
