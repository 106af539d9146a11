// The battle HUD's skill slot and combat-power tips, made from their templates on the headless
// engine and driven as the main screen drives them.
#include "battle/dungeonpanels/ChapterItem.h"
#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "battle/hud/BattleValueItemCtrl.h"
#include "battle/hud/FightSkillItem.h"
#include "core/events/EventManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIContent.h"
#include "support/SignalTestPeer.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/text/MyText.h"
#include "ui/tips/TipItem.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using LumoFrameWork::EventManager;

// Gives each test its own headless engine with the content opened on it, and takes both down again
// along with the game's static state. The tests broadcast on static events, so a listener left
// over from one test could otherwise answer in the next.
class HudWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<testing_support::HeadlessApp>();
        // The component types are registered before a template is made, because the tests fetch
        // them from the made objects with GetComponent.
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        DungeonPanelTypes::Register();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // content.
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    }

    void TearDown() override
    {
        // The engine goes before the statics are reset, so objects that end with it still find the
        // game's static state in place.
        m_App.reset();
        testing_support::ResetGameStatics();
    }

    // Loads a template synchronously and builds one object from it. An address that gives no
    // template returns null, which the callers assert on first. The handle is released as soon as
    // the object is made, so the object lives on without it.
    engine::GameObject* Make(const std::string& address)
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address);
        if (handle.Result() == nullptr) return nullptr;
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        handle.Release();
        return made;
    }

    // Reads the object's own flag, whatever its parents are set to. A null component counts as
    // inactive, so a false result alone does not prove that the field is bound.
    static bool Active(const engine::Component* c)
    {
        return c != nullptr && c->GetGameObject()->ActiveSelf();
    }
    // The slot shows and hides its icons through the object that holds them, so the flag is read
    // one level up. The component must have a parent.
    static bool ParentActive(const engine::Component* c)
    {
        return c != nullptr && c->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
};

TEST_F(HudWidgetsTest, ASkillSlotShowsLockEmptyIconAndFills)
{
    engine::GameObject* made = Make("hud/FightSkillItem");
    ASSERT_NE(made, nullptr);
    FightSkillItem* item = made->GetComponent<FightSkillItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->lockImage, nullptr);
    ASSERT_NE(item->frameGrayComp, nullptr);
    ASSERT_NE(item->itemBtn, nullptr);
    // Made: unlocked and equipped without an icon, the cooldown fill hidden.
    EXPECT_FALSE(Active(item->lockImage));
    EXPECT_FALSE(Active(item->empty));
    EXPECT_FALSE(Active(item->cd));

    // Both flags are false, so the slot shows its lock and its empty mark together, and the icon's
    // holder is hidden.
    item->SetData(nullptr, false, false);
    EXPECT_TRUE(Active(item->lockImage));
    EXPECT_TRUE(Active(item->empty));
    EXPECT_FALSE(ParentActive(item->icon));
    // No skill: an unfinished cooldown only moves the fill.
    item->UpdateCd(0.4f, false);
    EXPECT_FLOAT_EQ(item->cd->FillAmount(), 0.4f);
    // The call reported an unfinished cooldown, yet nothing turns grey, because greying depends on
    // the slot holding a skill.
    EXPECT_FALSE(ParentActive(item->grayIcon));
    EXPECT_FALSE(item->frameGrayComp->CurGray());

    // The sprite is null here as well, so it is the flags that bring up the icon's holder.
    item->SetData(nullptr, true, true);
    EXPECT_FALSE(Active(item->lockImage));
    EXPECT_FALSE(Active(item->empty));
    EXPECT_TRUE(ParentActive(item->icon));
    // Three unfinished calls: greyed once, then only the fill moves.
    for (float p : {0.9f, 0.5f, 0.1f})
    {
        // While the cooldown runs, the grey icon stands in for the normal one. Checking the whole
        // state on each pass shows that repeated calls do not flip it back.
        item->UpdateCd(p, false);
        EXPECT_FLOAT_EQ(item->cd->FillAmount(), p);
        EXPECT_TRUE(Active(item->cd));
        EXPECT_FALSE(ParentActive(item->icon));
        EXPECT_TRUE(ParentActive(item->grayIcon));
        EXPECT_TRUE(item->frameGrayComp->CurGray());
    }
    // The finishing call undoes the greying in one step: the fill goes, the normal icon returns
    // and the frame gets its colour back.
    item->UpdateCd(1.0f, true);
    EXPECT_FALSE(Active(item->cd));
    EXPECT_TRUE(ParentActive(item->icon));
    EXPECT_FALSE(ParentActive(item->grayIcon));
    EXPECT_FALSE(item->frameGrayComp->CurGray());

    // The running time of a skill has a fill of its own, hidden again by the call that reports the
    // end.
    item->UpdateDuration(0.7f, false);
    EXPECT_TRUE(Active(item->executingCd));
    EXPECT_FLOAT_EQ(item->executingCd->FillAmount(), 0.7f);
    item->UpdateDuration(0.0f, true);
    EXPECT_FALSE(Active(item->executingCd));

    // A reset differs from a cooldown: the frame is grey in both, but here the grey icon is hidden
    // too.
    item->ResetItem();
    EXPECT_FALSE(ParentActive(item->icon));
    EXPECT_FALSE(ParentActive(item->grayIcon));
    EXPECT_TRUE(item->frameGrayComp->CurGray());

    std::vector<std::int32_t> taps;
    // The click hands on whatever SlotId holds at that moment, so slot 3 must arrive as 3.
    item->SlotId = 3;
    item->OnItemBtnClickEvent.Add(
        engine::Action<std::int32_t>([&taps](std::int32_t id) { taps.push_back(id); }));
    // The button's signal is raised directly, so the test needs no pointer input and no frame.
    engine::SignalTestPeer::Raise(item->itemBtn->OnClickNotify, item->itemBtn);
    EXPECT_EQ(taps, std::vector<std::int32_t>{3});
}

TEST_F(HudWidgetsTest, CombatPowerChangesShowAtMostTwoTipsInTheirColours)
{
    engine::GameObject* made = Make("hud/BattleValueItem");
    ASSERT_NE(made, nullptr);
    BattleValueItemCtrl* ctl = made->GetComponent<BattleValueItemCtrl>();
    ASSERT_NE(ctl, nullptr);
    ASSERT_NE(ctl->tipItem, nullptr);
    // The template's own tip is scaled to zero and serves as the pattern; the tips that show
    // changes are copies of it.
    EXPECT_EQ(ctl->tipItem->GetTransform()->LocalScale(), engine::Vector3::Zero());

    // Walks the children afresh on each call and leaves out the pattern, so the result is the
    // number of copies that exist now.
    auto copies = [&]
    {
        std::vector<TipItem*> tips;
        for (engine::GameObject* child : made->Children())
            if (child != ctl->tipItem)
                if (TipItem* tip = child->GetComponent<TipItem>()) tips.push_back(tip);
        return tips;
    };
    // No frame runs between the three broadcasts, so no tip can finish and free its place for the
    // third.
    EventManager::BattleValueChangeTipEvent.BroadCastEvent("1.0K", "+10", true);
    EventManager::BattleValueChangeTipEvent.BroadCastEvent("1.1K", "-5", false);
    EventManager::BattleValueChangeTipEvent.BroadCastEvent("1.0K", "+1", true);
    std::vector<TipItem*> tips = copies();
    ASSERT_EQ(tips.size(), 2u) << "the third change is dropped";
    EXPECT_EQ(ctl->hadIndex, 2);
    EXPECT_TRUE(ctl->maxLimit);
    EXPECT_EQ(tips[0]->tip->Text(), "1.0K");
    EXPECT_EQ(tips[0]->tipNow->Text(), "+10");
    // Colour parts are floats from 0 to 1. Scaled by 255 and compared within half a step, a stored
    // 76/255 matches 76 in spite of rounding.
    const engine::Color up = tips[0]->tipNow->Color();
    const engine::Color down = tips[1]->tipNow->Color();
    EXPECT_NEAR(up.r * 255.0f, 76.0f, 0.5f);
    EXPECT_NEAR(up.g * 255.0f, 234.0f, 0.5f);
    EXPECT_NEAR(up.b * 255.0f, 104.0f, 0.5f);
    EXPECT_NEAR(down.r * 255.0f, 190.0f, 0.5f);
    EXPECT_NEAR(down.g * 255.0f, 0.0f, 0.5f);

    // Once a tip has finished, the next change reuses it; no third copy is ever made.
    m_App->RunSeconds(TipItem::SafetySeconds + 0.5);
    // Both copies are free again, so the next change takes one of them: the free count falls from
    // 2 to 1 while the number of copies stays 2.
    EXPECT_EQ(ctl->FreeCount(), 2u);
    EventManager::BattleValueChangeTipEvent.BroadCastEvent("1.2K", "+3", true);
    EXPECT_EQ(copies().size(), 2u);
    EXPECT_EQ(ctl->FreeCount(), 1u);

    // Gone with its object: the event reaches nothing.
    engine::GameObject::Destroy(made);
    m_App->RunFrames(1);
    // Nothing is left to inspect here; the test passes by getting through the broadcast after its
    // listener has gone.
    EventManager::BattleValueChangeTipEvent.BroadCastEvent("1.2K", "+3", true);
}

// The hub's dungeon entry: raises its dungeon's id once it has one; an ad entry shows the ad
// icon as its cost.
TEST_F(HudWidgetsTest, ADungeonEntryRaisesItsIdAndShowsItsCost)
{
    engine::GameObject* made = Make("widgets/ChapterItem");
    ASSERT_NE(made, nullptr);
    ChapterItem* item = made->GetComponent<ChapterItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->toChapterBtn, nullptr);
    std::vector<std::int32_t> clicks;
    item->OnToChapterBtnClickEvent.Add(
        engine::Action<std::int32_t>([&clicks](std::int32_t id) { clicks.push_back(id); }));
    engine::SignalTestPeer::Raise(item->toChapterBtn->OnClickNotify, item->toChapterBtn);
    EXPECT_TRUE(clicks.empty()) << "no dungeon yet";

    item->SetData(120, "Gold", "2/2", nullptr, nullptr, nullptr);
    EXPECT_EQ(item->titleTxt->Text(), "Gold");
    EXPECT_EQ(item->costTxt->Text(), "2/2");
    engine::SignalTestPeer::Raise(item->toChapterBtn->OnClickNotify, item->toChapterBtn);
    EXPECT_EQ(clicks, std::vector<std::int32_t>{120});

    // The ad icon gets a sprite of its own first, so that finding the same sprite on the cost
    // background shows where SetAdData took it from.
    auto adSprite = engine::Sprite::Placeholder("ad", engine::Color{1.0f, 1.0f, 0.0f, 1.0f},
                                                engine::Vector2(64.0f, 48.0f));
    item->adIcon->SetSprite(adSprite);
    item->SetAdData(110, "Diamond", "1/2", nullptr, nullptr);
    EXPECT_EQ(item->costTxt->Text(), "1/2");
    EXPECT_EQ(item->costBg->Sprite(), adSprite);
    engine::SignalTestPeer::Raise(item->toChapterBtn->OnClickNotify, item->toChapterBtn);
    // The list keeps the earlier click: 120 came from the first data, 110 from the ad data that
    // replaced it.
    EXPECT_EQ(clicks, (std::vector<std::int32_t>{120, 110}));
}

} // namespace
