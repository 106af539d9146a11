/*
 * Exercises lock overlays that cover a button until their unlock record opens. InitUnlock gives an
 * overlay its record: with one, the overlay shows and the parent button stops being interactable,
 * and with null both are reversed. From then on GameUnlockEvent brings the news of an opening, and
 * the overlay reacts when the record sent is its own and is marked as unlocked. That event is
 * shared by the whole process, so the tests compare its handler count with a baseline from SetUp.
 */
#include "screens/items/ItemsFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "player/UnLockInfo.h"
#include "screens/items/UnLockItem.h"
#include "support/LogCapture.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Two overlays: one guarding its parent button, one with its own button logic only.
class UnLockItemTest : public items_test::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Counted before the overlays are made, since the shared event may already have handlers
        // from elsewhere.
        handlersBefore = LumoFrameWork::EventManager::GameUnlockEvent.HandlerCount();
        root = Make("ItemsUnLock");
        ASSERT_NE(root, nullptr);
        guarded = At<UnLockItem>(root, "GuardedBtn/UnLockItem");
        self = At<UnLockItem>(root, "SelfBtn/UnLockItem");
        guardedBtn = At<UIButton>(root, "GuardedBtn");
        ASSERT_NE(guarded, nullptr);
        ASSERT_NE(self, nullptr);
        row.Id = 1001;
        // The tap test expects this number back as the tip T11100.
        row.Description = 11100;
        other.Id = 1002;
    }

    std::size_t handlersBefore = 0;
    engine::GameObject* root = nullptr;
    UnLockItem* guarded = nullptr;
    UnLockItem* self = nullptr;
    UIButton* guardedBtn = nullptr;
    FunctionUnlockTable row;
    FunctionUnlockTable other;
};

TEST_F(UnLockItemTest, TakesItsSettingsAndButtons)
{
    EXPECT_EQ(guarded->UnLockId, 1001);
    EXPECT_EQ(guarded->Style, UnLockItem::LockStyle::ParentIsBtn);
    EXPECT_EQ(guarded->parentBtn, guardedBtn);
    EXPECT_NE(guarded->selfBtn, nullptr);
    EXPECT_EQ(self->UnLockId, 1002);
    EXPECT_EQ(self->Style, UnLockItem::LockStyle::SelfBtnLogic);
    EXPECT_EQ(self->parentBtn, nullptr);
    EXPECT_NE(self->selfBtn, nullptr);
    // One subscription for each of the two overlays.
    EXPECT_EQ(LumoFrameWork::EventManager::GameUnlockEvent.HandlerCount(), handlersBefore + 2);
}

TEST_F(UnLockItemTest, ARecordShowsTheOverlayAndLocksTheGuardedButton)
{
    UnLockInfo info(&row, nullptr);
    struct Case
    {
        UnLockInfo* info;
        bool shown;
    };
    // Shown, hidden and shown again on the same overlay, so hiding it must not be final.
    for (const Case& c : {Case{&info, true}, Case{nullptr, false}, Case{&info, true}})
    {
        guarded->InitUnlock(c.info);
        EXPECT_EQ(guarded->Info, c.info);
        EXPECT_EQ(guarded->GetGameObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(guardedBtn->Interactable(), !c.shown);
    }
}

TEST_F(UnLockItemTest, ATapOnTheOverlayTipsTheUnlockCondition)
{
    UnLockInfo info(&row, nullptr);
    guarded->InitUnlock(&info);
    TapOn(guarded->selfBtn);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], "T11100");

    // Unlocked: the overlay is gone and the guarded button takes the tap.
    int pressed = 0;
    guardedBtn->OnClickNotify.Add([&pressed](UIButton*) { ++pressed; });
    // Clearing the record must give the taps back to the button: pressed becomes 1 and the tip
    // from the first tap stays the only one.
    guarded->InitUnlock(nullptr);
    TapOn(guardedBtn);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(UnLockItemTest, ARecordWithoutItsRowTipsNothing)
{
    // Without a row there is no description to tip. The id 1002 in the logged error matches the
    // overlay's own UnLockId setting, as the record cannot supply one.
    UnLockInfo info(nullptr, nullptr);
    self->InitUnlock(&info);
    testing_support::LogCapture log;
    self->OnBtnClick();
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(log.HasError("FunctionUnlockTable 1002"));
}

TEST_F(UnLockItemTest, OnlyTheOpeningOfItsOwnRecordOpensTheOverlay)
{
    UnLockInfo info(&row, nullptr);
    UnLockInfo another(&other, nullptr);
    guarded->InitUnlock(&info);

    // This record is open but belongs to another row, so the overlay must compare records and not
    // just look at the flag.
    another.UnLock = true;
    LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(&another);
    EXPECT_TRUE(guarded->GetGameObject()->ActiveSelf());
    // Its own record, not open yet.
    LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(&info);
    EXPECT_TRUE(guarded->GetGameObject()->ActiveSelf());

    // The flag is set before the broadcast because the handler reads it from the record; the same
    // record sent a moment ago with the flag unset changed nothing.
    info.UnLock = true;
    LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(&info);
    EXPECT_FALSE(guarded->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(guardedBtn->Interactable());
}

TEST_F(UnLockItemTest, AnOverlaySetUpBeforeItWasEverActiveFindsItsButtons)
{
    // Lock starts inactive, so its buttons have to be found by InitUnlock and cannot wait for a
    // first activation. No Style is given, so the default one applies and the parent Btn is the
    // button to disable.
    auto json = nlohmann::ordered_json::parse(R"({"name": "Root", "ui": true, "children": [
        {"name": "Btn", "ui": true, "components": [{"type": "Image"}, {"type": "UIButton"}], "children": [
            {"name": "Lock", "ui": true, "active": false,
             "components": [{"type": "Image"}, {"type": "UIButton"}, {"type": "UnLockItem", "settings": {"UnLockId": 7}}]}]}]})");
    engine::GameObject* made = MakeFromJson(json);
    ASSERT_NE(made, nullptr);
    auto* item = At<UnLockItem>(made, "Btn/Lock");
    ASSERT_NE(item, nullptr);
    UnLockInfo info(&row, nullptr);
    item->InitUnlock(&info);
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(At<UIButton>(made, "Btn")->Interactable());
}

TEST_F(UnLockItemTest, ADestroyedOverlayNoLongerHearsUnlocks)
{
    UnLockInfo info(&row, nullptr);
    guarded->InitUnlock(&info);
    engine::GameObject::Destroy(root);
    // The frames let the destruction run its course before the handlers are counted.
    RunFrames(2);
    EXPECT_EQ(LumoFrameWork::EventManager::GameUnlockEvent.HandlerCount(), handlersBefore);
    info.UnLock = true;
    // Nothing is expected of the overlay here; the broadcast must simply not reach the destroyed
    // object.
    LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(&info);
}

TEST_F(UnLockItemTest, AWrongStyleIsLoggedAndKeepsTheDefault)
{
    auto json = nlohmann::ordered_json::parse(R"({"name": "Root", "ui": true, "children": [
        {"name": "Lock", "ui": true, "components": [{"type": "UnLockItem", "settings": {"UnLockId": 3, "Style": 5}}]}]})");
    // The capture has to exist before the tree is made, because the error is logged while the
    // settings are read.
    testing_support::LogCapture log;
    engine::GameObject* made = MakeFromJson(json, "bad-style");
    EXPECT_TRUE(log.HasError("Style"));
    auto* item = At<UnLockItem>(made, "Lock");
    ASSERT_NE(item, nullptr);
    // A rejected Style does not stop the other settings: the id 3 still arrives.
    EXPECT_EQ(item->UnLockId, 3);
    EXPECT_EQ(item->Style, UnLockItem::LockStyle::ParentIsBtn);
}

} // namespace
