/*
 * Checks the tip layer under the fixture's root view, and a reward bubble built apart from it.
 * Text tips go in through the broadcast tip event and are read back as children of the tip panel;
 * the stat tip and the gain tips are made under the same panel and called directly. Whether
 * something shows is read from its local scale, one or zero, except for the pooled gain tips,
 * which use the active flag and the alpha. The timed tests step the clock in stages and compare
 * each stage with the end of a delay, a rise or a fade.
 */
#include "ui/panels/UiTestFixture.h"

#include "core/events/EventManager.h"
#include "core/view/GameHelperView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/panels/UIMgrView.h"
#include "ui/text/MyText.h"
#include "ui/tips/ItemTips.h"
#include "ui/tips/ItemTipsItem.h"
#include "ui/tips/RewardTipItem.h"
#include "ui/tips/TipItem.h"
#include "ui/tips/TipPanelView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panels_test
{
namespace
{

using LumoFrameWork::EventManager;

class TipsTest : public UiTestFixture
{
protected:
    // Gives null when either the object or its component is missing. TextItems uses the result
    // without a null test, so the panel has to exist before that is called.
    TipPanelView* TipLayer()
    {
        engine::GameObject* layer = RootView()->GetGameObject()->Find("TipPanel");
        return layer != nullptr ? layer->GetComponent<TipPanelView>() : nullptr;
    }

    // The text-tip items made so far (the copies of the template).
    std::vector<TipItem*> TextItems()
    {
        std::vector<TipItem*> items;
        TipPanelView* layer = TipLayer();
        // The template is left out by comparing objects, and a child with no TipItem is passed
        // over. The result keeps the child order, which the comparison of texts depends on.
        for (engine::GameObject* child : layer->GetGameObject()->Children())
            if (child != layer->tipItem)
                if (TipItem* item = child->GetComponent<TipItem>()) items.push_back(item);
        return items;
    }

    static bool Shown(const engine::Component* component)
    {
        // The comparison is exact, so an item halfway through a scale animation counts as not
        // shown.
        return component->GetTransform()->LocalScale() == engine::Vector3::One();
    }
};

TEST_F(TipsTest, ThreeTipsInOneFrameShowTwo)
{
    TipPanelView* layer = TipLayer();
    ASSERT_NE(layer, nullptr);
    // The template stays hidden.
    EXPECT_EQ(layer->tipItem->GetTransform()->LocalScale(), engine::Vector3::Zero());

    // No frame runs between the three broadcasts, so they all compete for the same one. The first
    // two take an item each and bring HadIndex to 2; the third finds the limit reached.
    EventManager::TipEvent.BroadCastEvent("one");
    EventManager::TipEvent.BroadCastEvent("two");
    EventManager::TipEvent.BroadCastEvent("three");
    RunFrames(1);
    const std::vector<TipItem*> items = TextItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(layer->HadIndex(), 2);
    EXPECT_TRUE(layer->MaxLimit());
    std::vector<std::string> texts;
    for (TipItem* item : items)
    {
        EXPECT_TRUE(Shown(item));
        texts.push_back(item->tip->Text());
    }
    // Comparing the texts, not only the count, shows that the third tip did not overwrite one of
    // the first two.
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TipsTest, TextTipRisesAfterADelayThenFreesItsItem)
{
    TipPanelView* layer = TipLayer();
    EventManager::TipEvent.BroadCastEvent("rise");
    ASSERT_EQ(TextItems().size(), 1u);
    TipItem* item = TextItems().front();
    const float startY = item->StartPos().y;
    EXPECT_GT(item->LastShowTime(), 0.0);

    // The three runs add up to 0.25 s, still within the delay, then 0.75 s, partway up, then 1.15
    // s, just past the end of the rise.
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalPosition().y, startY);
    RunSeconds(0.5);
    const float rising = item->GetTransform()->LocalPosition().y;
    EXPECT_GT(rising, startY);
    EXPECT_LT(rising, 800.0f);
    EXPECT_EQ(layer->FreeCount(), 0u);
    RunSeconds(0.4);
    // Done at 1.1 s: hidden, back at the start, free again, no deadline.
    EXPECT_FALSE(Shown(item));
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalPosition().y, startY);
    EXPECT_EQ(layer->FreeCount(), 1u);
    EXPECT_DOUBLE_EQ(item->LastShowTime(), -1.0);

    // The next tip reuses it.
    EventManager::TipEvent.BroadCastEvent("again");
    // A count that stays at one shows that the freed item was taken again; a new copy would make
    // it two.
    EXPECT_EQ(TextItems().size(), 1u);
    EXPECT_EQ(item->tip->Text(), "again");
    EXPECT_TRUE(Shown(item));
    EXPECT_EQ(layer->FreeCount(), 0u);
    RunSeconds(1.2);
    EXPECT_EQ(layer->FreeCount(), 1u);
}

TEST_F(TipsTest, StatTipShowsItsDirectionThenFlashesAfterThePop)
{
    engine::GameObject* object = Make("tips/StatTipItem", RootView()->GetGameObject()->Find("TipPanel"));
    ASSERT_NE(object, nullptr);
    // Lets one frame pass after the item is made, before its parts are looked up.
    RunFrames(1);
    TipItem* item = object->GetComponent<TipItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->UpBg(), nullptr);
    ASSERT_NE(item->DownBg(), nullptr);
    ASSERT_NE(item->Zhanli(), nullptr);

    int done = 0;
    // The last argument goes with the direction: false shows DownBg here, and true shows UpBg in
    // the second call below.
    item->Show(
        "100", "90", [&done] { ++done; }, engine::Color::Red(), false);
    EXPECT_TRUE(Shown(item->DownBg()));
    EXPECT_FALSE(Shown(item->UpBg()));
    EXPECT_EQ(item->tip->Text(), "100");
    EXPECT_EQ(item->tipNow->Text(), "90");
    EXPECT_EQ(item->tipNow->Color(), engine::Color::Red());

    // The flash is still hidden at 0.25 s and shown at 0.35 s, so the pop has to end between the
    // two checks.
    RunSeconds(0.25);
    EXPECT_FALSE(Shown(item->Zhanli()));
    RunSeconds(0.1);
    EXPECT_TRUE(Shown(item->Zhanli()));
    engine::TrackEntry* flash = item->Zhanli()->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetAnimation().Name(), "Effect");
    // A looping animation does not end by itself, so it is the end of the rise that has to hide
    // the flash.
    EXPECT_TRUE(flash->Loop());

    RunSeconds(0.5);
    // Rise ends at 0.8 s: item and flash hidden, the callback told.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Shown(item->Zhanli()));
    EXPECT_EQ(item->GetTransform()->LocalPosition(), item->StartPos());

    // The same item is shown again with an empty callback, which must be accepted. The background
    // left from the first call has to go when the other one appears.
    item->Show("90", "120", {}, engine::Color::Green(), true);
    EXPECT_TRUE(Shown(item->UpBg()));
    EXPECT_FALSE(Shown(item->DownBg()));
}

TEST_F(TipsTest, TwentyFirstGainTipReusesTheFirstItem)
{
    engine::GameObject* object = Make("tips/ItemTips", RootView()->GetGameObject()->Find("TipPanel"));
    ASSERT_NE(object, nullptr);
    RunFrames(1);
    ItemTips* tips = object->GetComponent<ItemTips>();
    // The twenty items exist before the first tip and wait inactive.
    ASSERT_EQ(tips->Items().size(), 20u);
    for (const ItemTipsItem* item : tips->Items())
        EXPECT_FALSE(item->GetGameObject()->ActiveSelf());

    // Twenty calls use each item once, with amounts 1 to 20, so the first item reads "+1" and the
    // next call comes round to it again.
    for (int i = 0; i < 20; ++i)
        tips->ShowTips(nullptr, i + 1, 0, {0.0f, 0.0f, 0.0f});
    // Three frames are far shorter than the whole animation, so the first item is still busy when
    // the next call needs it.
    RunFrames(3);
    ItemTipsItem* first = tips->Items().front();
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->m_Text->Text(), "+1");
    EXPECT_GT(first->LastShowTime(), 0.0);

    // The second amount is 5 this time, which adds the green line above the plain one; with 0, as
    // in the loop, there is only the plain line. The index went round to the first item and now
    // stands at 1.
    tips->ShowTips(nullptr, 2, 5, {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(tips->Index(), 1);
    // The old rise was completed at once (its completion cleared the deadline), a new one runs.
    EXPECT_EQ(first->m_Text->Text(), "<color=green>+5</color>\n+2");
    EXPECT_DOUBLE_EQ(first->LastShowTime(), -1.0);
    EXPECT_TRUE(first->Sequence().IsActive());
    EXPECT_FLOAT_EQ(first->m_CanvasGroup->Alpha(), 0.0f);
    // Only the reused item lost its deadline; its neighbour's tip runs on.
    EXPECT_GT(tips->Items()[1]->LastShowTime(), 0.0);

    // Fade in over 0.1 s, rise one unit over 0.7 s, fade out over 0.3 s.
    RunSeconds(0.1);
    // The phases end at 0.1, 0.8 and 1.1 s, and the checks fall at 0.1, 0.85 and 1.15 s. The
    // tolerance leaves room for a frame that does not land exactly on the end of the fade.
    EXPECT_NEAR(first->m_CanvasGroup->Alpha(), 1.0f, 0.05f);
    RunSeconds(0.75);
    // The tip was placed at y 2, so a rise of one unit ends at 3.
    EXPECT_NEAR(first->GetTransform()->Position().y, 3.0f, 1e-3f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(first->m_CanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(first->Sequence().IsActive());
}

TEST_F(TipsTest, RewardBubbleShiftsInwardNearTheEdges)
{
    engine::GameObject* host = engine::GameObject::CreateUI("Bubble");
    engine::GameObject* angle = engine::GameObject::CreateUI("Angle", host);
    engine::GameObject* root = engine::GameObject::CreateUI("Root", host);
    auto* bubble = host->AddComponent<RewardTipItem>();
    bubble->angleObj = angle;
    bubble->tipRootObj = root;
    // Hidden first, so the scale check in the first round shows that SetAnglePos itself brings the
    // bubble up.
    GameHelper::Show(host, false);

    struct Case
    {
        float x;
        float bubbleX;
    };
    // Shifts wanted: 80 to the right at -300 and -540, 80 to the left at 250, 130 to the left at
    // 400 and 450, none at 0. At 600 there is no shift either, so the far right one does not hold
    // for every larger x.
    for (const Case& c : std::vector<Case>{{-300.0f, -220.0f},
                                           {450.0f, 320.0f},
                                           {250.0f, 170.0f},
                                           {0.0f, 0.0f},
                                           {-540.0f, -460.0f},
                                           {400.0f, 270.0f},
                                           {600.0f, 600.0f}})
    {
        bubble->SetAnglePos({c.x, 100.0f, 0.0f});
        EXPECT_EQ(host->GetTransform()->LocalScale(), engine::Vector3::One()) << c.x;
        EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().x, c.bubbleX) << c.x;
        // Both parts sit 40 above the given point, 100 + 40 = 140. Only the root moves sideways;
        // the angle keeps the x it was given, so it still marks the point when the bubble is
        // shifted.
        EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().y, 140.0f) << c.x;
        EXPECT_FLOAT_EQ(angle->GetTransform()->LocalPosition().x, c.x) << c.x;
        EXPECT_FLOAT_EQ(angle->GetTransform()->LocalPosition().y, 140.0f) << c.x;
    }
    bubble->_show(false);
    EXPECT_EQ(host->GetTransform()->LocalScale(), engine::Vector3::Zero());
}

} // namespace
} // namespace panels_test
