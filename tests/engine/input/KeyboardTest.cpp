/*
 * Checks how key events become per-frame state, and how characters map to keys. Events gathered
 * between frames take effect when the next frame runs, so each check follows a RunFrames call.
 */
#include "engine/input/Keyboard.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using engine::Keyboard;
using engine::KeyCode;

TEST(KeyboardTest, APressIsDownForOneFrameAndHeldUntilItsRelease)
{
    testing_support::HeadlessApp app;
    app.Backend().PressKey(KeyCode::B);
    app.RunFrames(1);
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::B));
    EXPECT_TRUE(Keyboard::GetKey(KeyCode::B));
    EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::A));
    app.RunFrames(1); // the headless press lasts one frame
    EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::B));
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::B));
}

TEST(KeyboardTest, EventsBetweenTwoFramesCountInTheirOrder)
{
    testing_support::HeadlessApp app;
    // A tap between two frames is one press; the system's repeats of a held key are not.
    Keyboard::Press(KeyCode::A);
    Keyboard::Release(KeyCode::A);
    Keyboard::Press(KeyCode::Alpha7);
    app.RunFrames(1);
    // Down reports a press since the last frame, while held reflects where the key ended up. A was
    // pressed and released, so it is down but not held.
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::A));
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::Alpha7));
    // No release came between the two presses, so this one is a repeat: the key stays held without
    // going down again.
    Keyboard::Press(KeyCode::Alpha7);
    app.RunFrames(1);
    EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(Keyboard::GetKey(KeyCode::Alpha7));
    // Out-of-range keys are nothing.
    Keyboard::Press(KeyCode::Count);
    app.RunFrames(1);
    EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Count));
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::None));
}

TEST(KeyboardTest, CharactersMapToTheirKeys)
{
    // Letters map without regard to case, and a character with no key gives None.
    EXPECT_EQ(Keyboard::FromChar('a'), KeyCode::A);
    EXPECT_EQ(Keyboard::FromChar('Z'), KeyCode::Z);
    EXPECT_EQ(Keyboard::FromChar('0'), KeyCode::Alpha0);
    EXPECT_EQ(Keyboard::FromChar('9'), KeyCode::Alpha9);
    EXPECT_EQ(Keyboard::FromChar(' '), KeyCode::None);
}

} // namespace
