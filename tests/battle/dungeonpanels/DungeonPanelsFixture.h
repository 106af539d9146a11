#pragma once

// The dungeon panels made from their templates over the real player record and battle stage,
// opened as the panel manager opens them and tapped through the event system on the headless
// 1080 × 1920 screen.
#include "battle/stage/StageFixture.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "battle/dungeons/DungeonKinds.h"
#include "core/events/EventManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/ui/EventSystem.h"
#include "player/ChapterInfoRegistry.h"
#include "tables/rows/MapTable.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/UIBasePanel.h"
#include "support/Tap.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stage_test
{

inline constexpr const char* KindNames[] = {"DiamondInstanceChapterInfo", "GoldInstanceChapterInfo",
                                            "RelicsInstanceChapterInfo", "TraitsInstanceChapterInfo"};

// The stage started on the main line, the dungeon kinds and panel types registered, and the
// tips, gem flights and dungeon entries recorded.
class DungeonPanelsFixture : public StageFixture
{
protected:
    void SetUp() override
    {
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        DungeonKinds::Register();
        DungeonPanelTypes::Register();
        StageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        m_Tips = LumoFrameWork::EventManager::TipEvent.Connect([this](std::string text)
                                                               { m_TipTexts.push_back(std::move(text)); });
        m_Gems = LumoFrameWork::EventManager::AddGemsEvent.Connect([this](int count, engine::Vector3, bool)
                                                                   { m_GemFlights.push_back(count); });
        m_Entered = PlayStage::EnterDungeonPointEvent.Connect(
            [this](std::int32_t id, const std::string&, bool byAd) {
                m_Entries.push_back({id, byAd});
            });
        // A run starts from the main line, as in the game.
        StartStage();
    }

    void TearDown() override
    {
        for (auto& panel : m_Panels)
            panel->Dispose();
        m_Panels.clear();
        m_Tips.Disconnect();
        m_Gems.Disconnect();
        m_Entered.Disconnect();
        StageFixture::TearDown();
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        PlayStage::EnterDungeonPointEvent = {};
        PlayStage::ChapterBattleLayoutEvent = {};
    }

    // Made from its template, bound and opened as the panel manager does.
    template <class TPanel, class TView>
    TPanel* OpenPanel(const std::string& address, std::shared_ptr<PanelParamBase> param)
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address);
        if (handle.Result() == nullptr) return nullptr;
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        handle.Release();
        TView* view = made != nullptr ? made->GetComponent<TView>() : nullptr;
        if (view == nullptr) return nullptr;
        InjectNow(view);
        std::unique_ptr<TPanel> panel = UIBasePanel::Make<TPanel>(param, &Context());
        TPanel* raw = panel.get();
        m_Panels.push_back(std::move(panel));
        raw->Mediate(view);
        raw->InitFinish();
        raw->Open(param, {});
        RunStageFrames(40); // past the scale-in
        return raw;
    }

    void TapOn(const engine::Component* part)
    {
        if (testing_support::TapCentre(App().Backend(), part))
            RunStageFrames(12); // the tap, and the button's cooldown
    }

    BattleChapterInfo* Chapter(std::int32_t id)
    {
        return dynamic_cast<BattleChapterInfo*>(User().GetChapterInfo(id));
    }
    double Keys(std::int32_t id) { return User().GetRewardCount(Chapter(id)->Table()->EnterCostId); }
    void SetKeys(std::int32_t id, double keys)
    {
        const std::int32_t keyId = Chapter(id)->Table()->EnterCostId;
        User().AddReward(keyId, keys - User().GetRewardCount(keyId), true);
    }

    struct Entry
    {
        std::int32_t id;
        bool byAd;
        bool operator==(const Entry&) const = default;
    };

    std::vector<std::unique_ptr<UIBasePanel>> m_Panels;
    panels_test::HeldAdGate m_Ads;
    std::vector<std::string> m_TipTexts;
    std::vector<int> m_GemFlights;
    std::vector<Entry> m_Entries;
    engine::Connection m_Tips;
    engine::Connection m_Gems;
    engine::Connection m_Entered;
};

} // namespace stage_test
