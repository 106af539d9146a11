/*
 * Plays, dresses and inspects a test skeleton through SpineUIItem, a component, and SpineUIPanel,
 * a panel that works on its view's graphic. The figure has to exist before the item or view is
 * added or mediated, since the graphic and its material are looked up then. PlayAnim sets up the
 * track, the finish callback and the event filter, and Backend() then advances time so that the
 * callbacks can fire. The tests also cover what is left behind by missing parts, a repeated play
 * and a destroyed panel.
 */
#include "support/SkeletonFigure.h"
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/graphics/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Skin.h"
#include "engine/graphics/Material.h"
#include "support/LogCapture.h"
#include "ui/widgets/spine/SpineUIItem.h"
#include "ui/widgets/spine/SpineUIPanel.h"
#include "ui/widgets/spine/SpineUIPanelParam.h"
#include "ui/widgets/spine/SpineUIPanelView.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;
using State = GameEnum::SpineAnimState;
using SpineEvent = GameEnum::SpineEvent;

namespace
{

// Builds the figure first, because adding SpineUIItem looks for the graphic straight away. With
// withHit false the skeleton lacks the "hit" event.
SpineUIItem* MakeItem(bool withHit = true)
{
    GameObject* object = GameObject::CreateUI("Hero");
    testing_support::MakeFigure(object, withHit);
    return object->AddComponent<SpineUIItem>();
}

// Gives the sprite name the slot now shows. Nothing is checked for null, so the slot must exist
// and hold an attachment.
const std::string& SlotSprite(SkeletonGraphic* graphic, const char* slot)
{
    return graphic->GetSkeleton()->FindSlot(slot)->GetAttachment()->Sprite();
}

} // namespace

TEST_F(WidgetTest, SpineItemFinishesOnceWithoutLoopAndNeverWithLoop)
{
    SpineUIItem* item = MakeItem();
    ASSERT_NE(item->SpineAnimation(), nullptr);
    int finished = 0;
    item->PlayAnim(State::attack, 0, 1.0f, [&finished] { ++finished; }, {}, {});
    // The attack clip ends within 0.7 s, as the panel test below also relies on, so 1.2 s leaves
    // time for a wrong second report.
    Backend().RunSeconds(1.2);
    EXPECT_EQ(finished, 1);

    finished = 0;
    // The second argument is now 1, which loops: a full pass goes by and still no finish is
    // reported.
    item->PlayAnim(State::attack, 1, 1.0f, [&finished] { ++finished; }, {}, {});
    Backend().RunSeconds(1.2);
    EXPECT_EQ(finished, 0);
}

TEST_F(WidgetTest, SpineItemForwardsOnlyTheRequestedEvents)
{
    SpineUIItem* item = MakeItem();
    std::vector<SpineEvent> heard;
    item->PlayAnim(State::attack, 0, 1.0f, {}, [&heard](SpineEvent e) { heard.push_back(e); },
                   {SpineEvent::hit});
    ASSERT_EQ(item->SpineEventDatas().size(), 1u);
    // The same clip also raises Logic within 0.6 s, as the second-play test shows, so hearing hit
    // alone proves the filter works.
    Backend().RunSeconds(0.6);
    EXPECT_EQ(heard, std::vector<SpineEvent>{SpineEvent::hit});
}

TEST_F(WidgetTest, SpineItemLogsAMissingEventAndDropsTheCallback)
{
    // Capturing before the item is made lets the count of one below also show that making it
    // logged no error.
    testing_support::LogCapture log;
    SpineUIItem* item = MakeItem(false);
    int heard = 0;
    item->PlayAnim(State::attack, 0, 1.0f, {}, [&heard](SpineEvent) { ++heard; }, {SpineEvent::hit});
    // The message starts with the object's name and says that event:hit cannot be found in the
    // spine.
    EXPECT_TRUE(log.HasError("Hero 找不到spine中的event:hit"));
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(item->SpineEventDatas().empty());
    // With no event left to listen for, the callback is not kept either.
    EXPECT_EQ(item->SpineEventCallBack().Count(), 0u);
    Backend().RunSeconds(0.6);
    EXPECT_EQ(heard, 0);
}

TEST_F(WidgetTest, SpineItemDropsAMissingAnimationSilently)
{
    SpineUIItem* item = MakeItem();
    testing_support::LogCapture log;
    int finished = 0;
    item->PlayAnim(State::die, 0, 1.0f, [&finished] { ++finished; }, {}, {});
    EXPECT_EQ(log.ErrorCount(), 0u);
    // The figure has no die clip, so track 0 stays empty, and with no track there is nothing to
    // report a finish.
    EXPECT_EQ(item->SpineAnimation()->GetAnimationState()->GetCurrent(0), nullptr);
    Backend().RunSeconds(1.0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(WidgetTest, SpineItemAndPanelTakeTheGraphicsMaterial)
{
    const auto gray = std::make_shared<Material>("UI/Gray", "Gray");
    GameObject* object = GameObject::CreateUI("Hero");
    // The material is set before the item is added, because the item reads it from the graphic
    // while being set up.
    testing_support::MakeFigure(object)->SetMaterial(gray);
    SpineUIItem* item = object->AddComponent<SpineUIItem>();
    EXPECT_EQ(item->Animator().spineMat, gray);
    // Taken again on every InitSpine.
    item->SpineAnimation()->SetMaterial(nullptr);
    item->InitSpine(true);
    // A null material is taken over as well; the earlier gray one is not kept.
    EXPECT_EQ(item->Animator().spineMat, nullptr);

    GameObject* panelObject = GameObject::CreateUI("SpineUIPanel");
    testing_support::MakeFigure(panelObject)->SetMaterial(gray);
    auto* view = panelObject->AddComponent<SpineUIPanelView>();
    std::unique_ptr<SpineUIPanel> panel =
        UIBasePanel::Make<SpineUIPanel>(std::make_shared<SpineUIPanelParam>(), nullptr);
    // Mediate gives the panel its view, and from then on the panel has the graphic's material.
    panel->Mediate(view);
    EXPECT_EQ(panel->Animator().spineMat, gray);
}

TEST_F(WidgetTest, SecondPlayClearsTheFirstOnesTracksAndCallback)
{
    SpineUIItem* item = MakeItem();
    int first = 0;
    int second = 0;
    int firstFinish = 0;
    item->PlayAnim(
        State::attack, 0, 1.0f, [&firstFinish] { ++firstFinish; }, [&first](SpineEvent) { ++first; },
        {SpineEvent::hit});
    // Two frames put the first play under way without reaching its hit event, so the second call
    // has something to cancel.
    Backend().RunFrames(2);
    item->PlayAnim(State::attack, 0, 1.0f, {}, [&second](SpineEvent) { ++second; }, {SpineEvent::Logic});
    // One handler here and one on the animation state: the second play replaced the first one's
    // handlers instead of adding to them.
    EXPECT_EQ(item->SpineEventCallBack().Count(), 1u);
    EXPECT_EQ(item->SpineAnimation()->GetAnimationState()->OnEvent.Count(), 1u);
    Backend().RunSeconds(0.6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(firstFinish, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTest, SpineItemFindsTheGraphicOnItsFirstChildOrLogs)
{
    GameObject* object = GameObject::CreateUI("Gift");
    GameObject* child = GameObject::CreateUI("Figure", object);
    SkeletonGraphic* graphic = testing_support::MakeFigure(child);
    auto* item = object->AddComponent<SpineUIItem>();
    // The item's own object has no graphic, so the one on its first child is used.
    EXPECT_EQ(item->SpineAnimation(), graphic);
    EXPECT_NE(item->GetBone(GameEnum::SpineBoneName::TopAnchor), nullptr);

    testing_support::LogCapture log;
    // Neither the object nor a child has a graphic: setup logs an error, and the item stays usable
    // as an empty shell.
    auto* lonely = GameObject::CreateUI("Empty")->AddComponent<SpineUIItem>();
    EXPECT_TRUE(log.HasError("failed to initialise"));
    EXPECT_EQ(lonely->GetBone(GameEnum::SpineBoneName::TopAnchor), nullptr);
    // This call and the next have no result to check; they pass by returning without a crash.
    lonely->PlayAnim(State::attack, 0, 1.0f, {}, {}, {});
    lonely->DressUp({});
}

TEST_F(WidgetTest, DressUpReplacesKnownAttachmentsAndLeavesTheRest)
{
    SpineUIItem* item = MakeItem();
    SkeletonGraphic* graphic = item->SpineAnimation();
    auto sword = Sprite::Placeholder("gold_weapon", Color::Yellow(), {4, 4});
    auto hat = Sprite::Placeholder("hat", Color::Red(), {4, 4});
    item->DressUp({SpineDressUpData(sword, "weapon"), SpineDressUpData(hat, "hat")});
    EXPECT_EQ(SlotSprite(graphic, "weapon"), "gold_weapon");
    // The body was not in the list and keeps its own sprite.
    EXPECT_EQ(SlotSprite(graphic, "body"), "part_body");
    ASSERT_NE(graphic->GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(graphic->GetSkeleton()->GetSkin()->Name(), "Repacked skin");
    EXPECT_EQ(item->Animator().newSkin->Name(), "newSkin");
    EXPECT_TRUE(item->Animator().collectedSkin->Attachments().empty());
    // Dressing again starts from the default skin's attachments.
    item->DressUp({SpineDressUpData(hat, "body")});
    EXPECT_EQ(SlotSprite(graphic, "body"), "hat");
    // The weapon is not in this second list, yet the sprite from the first call is still shown.
    EXPECT_EQ(SlotSprite(graphic, "weapon"), "gold_weapon");
}

TEST_F(WidgetTest, KeepIdlePlaysIdleInALoop)
{
    SpineUIItem* item = MakeItem();
    // Passing true asks for the idle clip to be kept playing; no PlayAnim call is needed.
    item->InitSpine(true);
    Backend().RunSeconds(2.5);
    TrackEntry* entry = item->SpineAnimation()->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetAnimation().Name(), "Idle");
    EXPECT_TRUE(entry->Loop());
}

TEST_F(WidgetTest, SpinePanelPlaysOnItsViewsGraphic)
{
    GameObject* object = GameObject::CreateUI("SpineUIPanel");
    SkeletonGraphic* graphic = testing_support::MakeFigure(object);
    auto* view = object->AddComponent<SpineUIPanelView>();
    std::unique_ptr<SpineUIPanel> panel =
        UIBasePanel::Make<SpineUIPanel>(std::make_shared<SpineUIPanelParam>(), nullptr);
    panel->Mediate(view);
    EXPECT_EQ(view->SpineAnimation(), graphic);
    EXPECT_EQ(panel->TypedView(), view);
    int finished = 0;
    panel->PlayAnim(State::attack, 0, 1.0f, [&finished] { ++finished; }, {}, {});
    Backend().RunSeconds(0.7);
    EXPECT_EQ(finished, 1);
    EXPECT_NE(panel->GetBone(GameEnum::SpineBoneName::TopAnchor), nullptr);
    // The attack played through the panel has put callbacks on a graphic the panel does not own.
    // One left there would call into a destroyed panel during the frames that follow.
    panel.reset();
    // The graphic outlives the panel and keeps running without it.
    Backend().RunSeconds(0.5);
}
