/*
 * Builds the surroundings a guide needs in a test: tables from fixture content, a local save over
 * a settings file in the app's data folder, a timer, an unlock manager and a canvas. After SetUp a
 * test may store a record, then makes the guide with MakeGuide or LoadGuide, registers targets and
 * taps them. What the guide does comes back as events, recorded in order in m_Events, with the
 * last opened step in m_LastData. The services reach the tables and the guide by pointer through
 * m_Context, so TearDown disposes of the guide before the services.
 */
#pragma once

#include "FakeUnLock.h"

#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/events/EventManager.h"
#include "core/events/IRelease.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/timer/Timer.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/TempFolder.h"
#include "tables/TableManager.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace guide_test
{

inline std::filesystem::path FixtureContent()
{
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "ui" / "guide" / "fixtures" / "content";
}

// The guide's fixture tables plus one template of the game's own content (its file below
// "templates/", listed under its address), in a folder of their own.
class GuideContent
{
public:
    GuideContent(const char* stem, const std::string& address, const std::filesystem::path& templateFile)
        : m_Folder(stem)
    {
        const std::filesystem::path& root = m_Folder.Path();
        const std::filesystem::path file = std::filesystem::path("templates") / templateFile;
        // Everything below works on this copy, so the catalog edit never touches the fixture files
        // themselves.
        std::filesystem::copy(FixtureContent(), root, std::filesystem::copy_options::recursive);
        // copy_file creates no folders, and the template may lie in a subfolder of templates.
        std::filesystem::create_directories((root / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(GAME_CONTENT_DIR) / file, root / file);
        std::ifstream in(root / "catalog.json");
        // The catalog is parsed in full before the same file is opened for writing, which empties
        // it. ordered_json keeps the entries in their file order.
        nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(in);
        // Adds the entry, or replaces one already listed under this address. generic_string gives
        // forward slashes on every platform.
        catalog["entries"][address] = {{"file", file.generic_string()}, {"type", "Template"}};
        std::ofstream(root / "catalog.json") << catalog.dump(1);
    }
    GuideContent(const GuideContent&) = delete;
    GuideContent& operator=(const GuideContent&) = delete;

    const std::filesystem::path& Root() const { return m_Folder.Path(); }

private:
    testing_support::TempFolder m_Folder;
};

// Texts "T<id>", so a shown step names itself.
class IdTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override { return "T" + std::to_string(id); }
};

// The guide's world in small: the fixture tables, the local save backend, a timer, a stand-in
// unlock manager, and a canvas of targets with buttons and markers.
class GuideFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ContentRoot is virtual and is called here rather than in a constructor, so a derived
        // fixture's override takes effect.
        ASSERT_TRUE(engine::ContentSystem::Initialize(ContentRoot()));
        ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "settings.db"));
        LumoFrameWork::UserMsg::Guid = "player-1";
        m_SaveMgr.Init(LumoFrameWork::SaveType::Local,
                       std::make_unique<LumoFrameWork::LocalSave>(m_Settings, "player-1"));
        // The context is filled before any injector draws on it: the one for the tables just
        // below, and later the one in MakeGuide.
        m_Context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, &m_Timer});
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
        bool listed = false;
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        // The table listing may need several frames, so the app runs until the callback sets the
        // flag. The callback holds listed by reference, and the tests rely on the tables from here
        // on.
        ASSERT_TRUE(m_App.RunUntil([&listed] { return listed; }, 30));
        LocalizationExtensions::SetSource(&m_Texts);
        m_Unlock.InitNetData({});

        m_Canvas = engine::GameObject::CreateUI("Canvas");
        m_Canvas->AddComponent<engine::Canvas>();
        // Subscribes last, so nothing fired during set-up ends up in the record.
        Listen();
    }

    // The content the test reads: the fixture tables unless a test brings more.
    virtual std::filesystem::path ContentRoot() { return FixtureContent(); }

    void TearDown() override
    {
        // Released first, so events fired while the guide is disposed of are not recorded and no
        // static event keeps a handler into this fixture.
        for (const auto& release : m_Releases)
            release->Release();
        // There may be no guide: a test need not make one, and gtest runs TearDown even after
        // SetUp failed.
        if (m_Guide) m_Guide->Dispose();
        m_Guide.reset();
        // The source points at m_Texts, which is destroyed with the fixture.
        LocalizationExtensions::SetSource(nullptr);
        m_Timer.Dispose();
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        m_SaveMgr.Dispose();
        engine::ContentSystem::Shutdown();
        // Guid is static, so the player id would otherwise carry over into the next test.
        LumoFrameWork::UserMsg::Guid.clear();
    }

    // Records the guide's events as "open:T<step>", "hide", "close", "block:<ignore>",
    // "locate:<command>", "redirect:<id>".
    void Listen()
    {
        using LumoFrameWork::EventManager;
        m_Releases.push_back(EventManager::OpenGuideEvent.Subscribe(
            [this](GuideData* data)
            {
                m_Events.Record("open", data->DialogTxt);
                // Copied, so a test can examine the step without relying on the event's pointer
                // after the callback.
                m_LastData = *data;
            }));
        m_Releases.push_back(EventManager::HideGuideEvent.Subscribe([this] { m_Events.Record("hide"); }));
        m_Releases.push_back(EventManager::CloseGuideEvent.Subscribe([this] { m_Events.Record("close"); }));
        m_Releases.push_back(EventManager::GameIgnoreAllEvent.Subscribe(
            [this](bool ignore, bool) { m_Events.Record("block", ignore); }));
        m_Releases.push_back(EventManager::PreExecuteGuideCommandEvent.Subscribe(
            [this](int id) { m_Events.Record("locate", id); }));
        m_Releases.push_back(
            EventManager::UIRedirectEvent.Subscribe([this](int id) { m_Events.Record("redirect", id); }));
    }

    // A 200 × 100 button at (x, y) of the canvas, marked with the command.
    GuideCommandItem* MakeTarget(std::int32_t commandId, float x = 0.0f, float y = 0.0f)
    {
        engine::GameObject* object =
            engine::GameObject::CreateUI("Target" + std::to_string(commandId), m_Canvas);
        object->GetRectTransform()->SetAnchoredPosition({x, y});
        object->GetRectTransform()->SetSizeDelta({200.0f, 100.0f});
        object->AddComponent<engine::Image>();
        object->AddComponent<UIButton>();
        auto* marker = object->AddComponent<GuideCommandItem>();
        marker->CommandId = commandId;
        // A second target for the same command replaces the first here, so Tap and RegisterTargets
        // reach only the newest, though the older object stays on the canvas.
        m_Targets[commandId] = marker;
        return marker;
    }

    // Targets for every command of the fixture tables, registered with the guide.
    void RegisterTargets(std::initializer_list<std::int32_t> commands = {1, 2, 3, 4, 5, 6})
    {
        for (std::int32_t command : commands)
        {
            // A target the test has already made keeps its position; only missing ones are made,
            // at (0, 0).
            GuideCommandItem* marker = m_Targets.count(command) ? m_Targets[command] : MakeTarget(command);
            // Needs a guide, so MakeGuide or LoadGuide has to come before RegisterTargets.
            m_Guide->AddCommand(marker);
        }
    }

    // A guide made, injected and handed the unlocks, as the battle stage makes it (not loaded).
    GuideMgr& MakeGuide()
    {
        // A second call acts as a restart over the same save and tables. References to the earlier
        // guide are dead afterwards.
        if (m_Guide) m_Guide->Dispose();
        m_Guide = std::make_unique<GuideMgr>();
        Injection::Injector injector(m_Context);
        m_Guide->InjectMembers(injector);
        // Set by hand, because the unlock manager is not among the services in m_Context.
        m_Guide->unLockMgr = &m_Unlock;
        return *m_Guide;
    }

    GuideMgr& LoadGuide()
    {
        GuideMgr& guide = MakeGuide();
        bool called = false;
        guide.InitNetData([&called] { called = true; });
        // The local save has to answer before InitNetData returns: no frame is run here, and the
        // callback writes to a local of this function.
        EXPECT_TRUE(called);
        return guide;
    }

    // Stores a guide record as an earlier run left it.
    void StoreRecord(const std::string& text)
    {
        // Goes straight to the settings under the guide's own key, bypassing the save manager, so
        // call it before LoadGuide for the guide to find it.
        m_Settings.SetString(GameHelper::GetGetUrl(GameEnum::NetType::GuideMgr), text);
    }
    std::string StoredRecord()
    {
        return m_Settings.GetString(GameHelper::GetGetUrl(GameEnum::NetType::GuideMgr));
    }

    // A tap on the button of the command's target.
    void Tap(std::int32_t commandId)
    {
        // Checked first, because operator[] would insert a null marker for an unknown command. The
        // assertion leaves only Tap; the calling test goes on.
        ASSERT_TRUE(m_Targets.count(commandId)) << commandId;
        m_Targets[commandId]->GetGameObject()->GetComponent<UIButton>()->Press();
    }

    // Frames with the timer ticked after each, as the world ticks it.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // One frame, then one tick. Running all the frames first would leave timed steps
            // behind the frames they belong to.
            m_App.RunFrames(1);
            m_Timer.Update();
        }
    }

    std::int32_t CurrentStep() const
    {
        const GuideGroupInfo* group = m_Guide ? m_Guide->CurGuideGroupInfo() : nullptr;
        // 0 means that no step is current: no guide, no group, or a group without a table row.
        return group != nullptr && group->Table != nullptr ? group->Table->Id : 0;
    }

    // Members are destroyed in reverse order, so the guide goes before the unlock manager, timer
    // and tables it was given, and the app goes last.
    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    LumoFrameWork::SaveMgr m_SaveMgr;
    LumoFrameWork::AssetMgr m_AssetMgr;
    TableManager m_Tables;
    LumoFrameWork::Timer m_Timer;
    Injection::Context m_Context;
    IdTexts m_Texts;
    FakeUnLockMgr m_Unlock;
    std::unique_ptr<GuideMgr> m_Guide;
    engine::GameObject* m_Canvas = nullptr;
    std::map<std::int32_t, GuideCommandItem*> m_Targets;
    testing_support::EventRecorder m_Events;
    GuideData m_LastData;
    std::vector<std::shared_ptr<LumoFrameWork::IRelease>> m_Releases;
};

} // namespace guide_test
