#pragma once

#include "player/PlayerFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "screens/ScreensComponentTypes.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace screens_test
{

// The player record on the real content; the shared screens made from their templates, opened
// as the panel manager opens a screen, and tapped through the event system on the
// 1080 × 1920 headless screen.
class ScreensFixture
    : public testing_support::ScreenFixture<player_test::PlayerFixture, &ScreensComponentTypes::Register>
{
};

} // namespace screens_test
