/*
 * Boots the game headless twice around one set of saved records, to check that a relic's bought
 * levels and its being equipped outlive a restart. The first boot draws a relic, opens its group's
 * screen and taps the strengthen and equip buttons; then the game's exit runs, the records are
 * copied out and the app is closed. A new app gets those records stored before it boots, so what
 * the second half reads has come through them. Pointers into the first game end with it and are
 * fetched again.
 */
#include "FinishedGuideRecord.h"
#include "GameRunFixture.h"

#include "app/FirstScene.h"
#include "app/GamePlayState.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Context.h"
#include "core/states/GameStateManager.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIContent.h"
#include "hub/MainPanel.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicInfoPanel.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicInfoPanelView.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "ui/panels/UIManager.h"
#include "ui/startup/GameWorldStart.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace
{

// What the relic group screen changes is in the player's records: saved, read by a second
// boot of the game from them, and shown again by the screen.
class RelicRestartTest : public app_test::GameRunFixture
{
protected:
    // Each pointer is tested before the next is followed, because Boot polls this from the first
    // frames, when links of the chain may still be null. The dynamic_cast also gives null while
    // another state than play is current.
    static bool HubUp()
    {
        LumoFrameWork::GameWorld* world = World();
        LumoFrameWork::GameWorldStart* start =
            world != nullptr ? LumoFrameWork::GameWorldStart::Of(*world) : nullptr;
        auto* play = start != nullptr && start->m_GameStateManager != nullptr
                         ? dynamic_cast<LumoFrameWork::GamePlayState*>(start->m_GameStateManager->Current())
                         : nullptr;
        auto* ui = Get<LumoFrameWork::UIManager>();
        return play != nullptr && play->playStage != nullptr && play->playStage->CurRoleEntity() != nullptr &&
               ui != nullptr && ui->GetPanel<MainPanel>() != nullptr;
    }
    bool Boot()
    {
        if (!FirstScene::Load(std::nullopt)) return false;
        return m_App->RunUntil([] { return HubUp(); }, 3000);
    }

    // Runs 40 frames before the lookup, so the panel has had time to open. Returns null when the
    // manager has no such panel, which callers assert on.
    RelicInfoPanelView* OpenGroup(int slotId)
    {
        auto param = std::make_shared<RelicInfoPanelParam>();
        param->SlotId = slotId;
        Get<LumoFrameWork::UIManager>()->OpenPanel<RelicInfoPanel>(param);
        m_App->RunFrames(40);
        RelicInfoPanel* panel = Get<LumoFrameWork::UIManager>()->GetPanel<RelicInfoPanel>();
        return panel != nullptr ? panel->TypedView() : nullptr;
    }
    void Tap(const engine::GameObject* part)
    {
        // ASSERT_NE returns from this helper alone: the test is marked failed, but its body goes
        // on to the next line.
        ASSERT_NE(part, nullptr);
        const auto corners = part->GetRectTransform()->GetWorldCorners();
        // Corners 0 and 2 are opposite, so half their sum is the centre: (100, 40) and (300, 100)
        // give (200, 70).
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const engine::Canvas* root = part->GetComponentInParent<engine::Canvas>()->RootCanvas();
        const engine::Vector2 at =
            engine::RectTransformUtility::WorldToScreenPoint(root->WorldCamera(), centre);
        m_App->Backend().Tap(at.x, at.y);
        m_App->RunFrames(12);
    }
};

TEST_F(RelicRestartTest, LevelsAndTheEquippedRelicBoughtOnTheScreenAreReadBackAfterARestart)
{
    // A returning player's finished tutorial: its mask would take the taps.
    ASSERT_NO_FATAL_FAILURE(StoreRecords(
        {{static_cast<int>(GameEnum::NetType::GuideMgr), *testing_support::FinishedGuideRecord()}}));
    ASSERT_TRUE(Boot());
    UserMgr* user = Get<UserMgr>();
    user->SetRelicPoint(user->CurFindRelicCost);
    user->Cost(RelicInfoPanel::RelicPointRewardId, user->CurFindRelicCost);
    RelicItemInfo* found = user->LotteryRelic();
    ASSERT_NE(found, nullptr);
    // Kept as a plain number, because found belongs to the first game and is gone after Close.
    const int foundId = found->Id();
    RelicInfoPanelView* view = OpenGroup(0);
    ASSERT_NE(view, nullptr);
    user->SelectRelic(foundId);
    // Ten times the next level's price leaves room for the second tap, whose price may differ from
    // the first's.
    user->SetRelicPoint(found->NextLvCost * 10.0);
    const int level = found->Lv();
    Tap(view->StrengthBtn->GetGameObject());
    Tap(view->StrengthBtn->GetGameObject());
    Tap(view->EquipBtn->GetGameObject());
    ASSERT_EQ(found->Lv(), level + 2);
    ASSERT_TRUE(found->IsEquipped());
    // Read after the spending, so the second boot must show the remainder and not the amount set
    // above.
    const double points = user->RelicPoint();

    // The exit runs while the world still stands, and the records are copied by value before
    // Close, so the copy outlives the first app.
    LumoFrameWork::GameWorldStart::Of(*World())->OnGameExit();
    const std::map<int, std::string> saved = Records();
    Close();

    Open();
    ASSERT_NO_FATAL_FAILURE(StoreRecords(saved));
    ASSERT_TRUE(Boot());
    user = Get<UserMgr>();
    const RelicInfo& group = *user->AllRelicInfos.at(0);
    ASSERT_NE(group.CurEquipRelicItemInfo, nullptr);
    EXPECT_EQ(group.CurEquipRelicItemInfo->Id(), foundId);
    EXPECT_EQ(group.CurEquipRelicItemInfo->Lv(), level + 2);
    EXPECT_DOUBLE_EQ(user->RelicPoint(), points);
    // The screen opens on the equipped relic and shows what was bought.
    view = OpenGroup(0);
    ASSERT_NE(view, nullptr);
    // A relic drawn at level 1 would read "Lv3" here.
    EXPECT_EQ(view->lvTxt->Text(), "Lv" + std::to_string(level + 2));
    EXPECT_EQ(view->equipTxt->Text(), LocalizationExtensions::GetLocalizedString(11184));
}

} // namespace
