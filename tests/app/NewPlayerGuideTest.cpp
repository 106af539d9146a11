#include "HubRestartFixture.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "engine/input/PointerEventData.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

constexpr const char* AttackButton =
    "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem1/StrengthBtn";
constexpr const char* LifeButton =
    "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem0/StrengthBtn";

// A new player's first tutorial group, through taps on the targets the overlay shows.
class NewPlayerGuideTest : public HubRestartFixture
{
protected:
    NewPlayerGuideTest() : HubRestartFixture(true) {}

    void SetUp() override
    {
        m_Open = LumoFrameWork::EventManager::OpenGuideEvent.Connect(
            [this](GuideData* data)
            {
                if (data != nullptr && data->UITarget() != nullptr)
                    m_Shown.push_back(data->UITarget()->GetGameObject());
            });
        m_Ignore = LumoFrameWork::EventManager::GameIgnoreAllEvent.Connect([this](bool ignore, bool)
                                                                           { m_Ignoring = ignore; });
        HubRestartFixture::SetUp();
    }
    void TearDown() override
    {
        HubRestartFixture::TearDown();
        m_Open.Disconnect();
        m_Ignore.Disconnect();
    }

    static GuideMgr& Guide() { return *Get<GuideMgr>(); }
    static GuideGroupInfo* Current() { return Guide().CurGuideGroupInfo(); }
    static std::int32_t CurrentStep()
    {
        const GuideGroupInfo* group = Current();
        return group != nullptr && group->Table != nullptr && !group->Finished ? group->Table->Id : 0;
    }
    static std::int32_t Level(std::int32_t attribution)
    {
        const FightAttribution* att = Get<UserMgr>()->GetFightAttribution(attribution);
        return att != nullptr ? att->Lv() : -1;
    }
    // The control the overlay shows now: the last step opened, while its group still runs.
    engine::GameObject* ShownTarget() const { return m_Shown.empty() ? nullptr : m_Shown.back(); }
    // Waits until the overlay shows the step over the marker of the part at path.
    testing::AssertionResult ShowsStepOver(std::int32_t step, const char* path)
    {
        const engine::GameObject* button = HubPart(path);
        if (button == nullptr) return testing::AssertionFailure() << "no hub part " << path;
        const bool shown = RunUntil(
            [&]
            {
                const engine::GameObject* target = ShownTarget();
                return CurrentStep() == step && target != nullptr && target->Parent() == button &&
                       !Guide().IsNextGuidePending() && !m_Ignoring && TopHit(*button) == button;
            },
            3000);
        if (!shown)
            return testing::AssertionFailure()
                   << "step " << step << " is not shown over " << path << " (step now " << CurrentStep()
                   << ", " << m_Shown.size() << " shown)";
        return testing::AssertionSuccess();
    }
    // The top-most object a tap at the part's centre reaches (the loading screen lifts a moment
    // after the first step shows).
    static const engine::GameObject* TopHit(const engine::GameObject& part)
    {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::Current()->RaycastAll(ScreenCentre(part), hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    static std::vector<std::int32_t> StoredFinishedGroups()
    {
        const nlohmann::json record = nlohmann::json::parse(
            engine::StoredSettings::Main().GetString(GameHelper::GetGetUrl(GameEnum::NetType::GuideMgr)),
            nullptr, false);
        if (record.is_discarded() || !record.contains("HavedFinishs")) return {};
        return record["HavedFinishs"].get<std::vector<std::int32_t>>();
    }

    std::vector<engine::GameObject*> m_Shown;

    engine::Connection m_Open;
    engine::Connection m_Ignore;
    // The game ignores taps while the overlay's hole closes onto its target.
    bool m_Ignoring = false;
};

TEST_F(NewPlayerGuideTest, TheFirstGroupLeadsThroughTheAttackAndLifeRowsThenStaysFinished)
{
    ASSERT_NE(Get<GuideMgr>(), nullptr);
    // Every command of the first group has its target registered.
    for (const std::int32_t command : {1, 2})
    {
        const GuideCommandItem* marker = Guide().GetCommandItem(command);
        ASSERT_NE(marker, nullptr) << "command " << command;
    }
    EXPECT_EQ(Guide().GetCommandItem(1)->GetGameObject()->Parent(), HubPart(AttackButton));
    EXPECT_EQ(Guide().GetCommandItem(2)->GetGameObject()->Parent(), HubPart(LifeButton));

    // Two taps on the attack row, each one buying a level, then one on the life row.
    struct Step
    {
        std::int32_t id;
        const char* path;
        std::int32_t attribution;
    };
    const Step steps[] = {{101, AttackButton, 102}, {102, AttackButton, 102}, {103, LifeButton, 101}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(ShowsStepOver(step.id, step.path));
        const std::int32_t before = Level(step.attribution);
        ASSERT_GE(before, 0);
        // Coins enough for the level, whatever the battle has paid so far.
        Get<UserMgr>()->AddReward(1001, 1000000.0, true);
        RunFrames(2);
        TapOn(step.path);
        ASSERT_TRUE(RunUntil([&] { return Level(step.attribution) == before + 1; }, 120))
            << "the guided tap did not buy the level";
    }
    ASSERT_TRUE(RunUntil([] { return Current() != nullptr && Current()->Finished; }, 600));
    const GuideGroupInfo* first = Guide().GetGuideGroupInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Finished);

    Leave();
    const std::vector<std::int32_t> stored = StoredFinishedGroups();
    EXPECT_NE(std::find(stored.begin(), stored.end(), 1), stored.end()) << "the finished group is not stored";

    // The run's objects go with it.
    m_Shown.clear();
    StartAgain();
    ASSERT_NE(Get<GuideMgr>(), nullptr);
    RunSeconds(3.0);
    const GuideGroupInfo* again = Guide().GetGuideGroupInfo(1);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Finished);
    for (const engine::GameObject* shown : m_Shown)
        EXPECT_NE(shown->Parent(), HubPart(AttackButton)) << "the first group showed again after the restart";
}

} // namespace
} // namespace hub_test
