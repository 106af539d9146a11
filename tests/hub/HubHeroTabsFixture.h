/*
 * Sets up what the hub section tests run on: a loaded player, the hub's object tree with a view on
 * its root, and recorders that keep what the code under test announces. The recorders are
 * connected before the player loads and removed after it is torn down, so messages from both
 * phases are kept. The view comes last and stays null if loading fails or is skipped, so a derived
 * SetUp has to call this one first and stop in those cases.
 */
#pragma once

#include "player/PlayerFixture.h"

#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "core/assets/AssetMgr.h"
#include "core/events/EventManager.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateParser.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIContent.h"
#include "hub/HubComponentTypes.h"
#include "player/UnLockMgr.h"
#include "screens/ScreensComponentTypes.h"
#include "ui/panels/UIViewBase.h"
#include "ui/startup/UIComponentTypes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hub_test
{

// The player on the real content with the unlock manager (and the extras a derived fixture
// adds), and the hub's template (content/templates/MainPanel.json) made as a plain view: its
// own root components are left out, so only the parts the sections find are tested. Tips, red
// points, refused screens and error lines are recorded.
class HubSectionFixture : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        UIComponentTypes::Register();
        DungeonPanelTypes::Register();
        ScreensComponentTypes::Register();
        HubComponentTypes::Register();
        // While this sink is installed, error lines are collected and other levels are dropped. It
        // captures the fixture, so TearDown must put the previous sink back before the fixture is
        // destroyed.
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            });
        m_Tips = LumoFrameWork::EventManager::TipEvent.Connect([this](const std::string& tip)
                                                               { tips.push_back(tip); });
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { dots[key] = count; });
        PlayerFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the result has
        // to be asked for before the view is made.
        if (HasFatalFailure() || IsSkipped()) return;
        MakeView();
    }

    void TearDown() override
    {
        PlayerFixture::TearDown();
        m_RedPoints.Disconnect();
        m_Tips.Disconnect();
        engine::Log::SetSink(m_PreviousSink);
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}}};
        return managers;
    }

    // Dereferences without a check, so it may be called only once SetUp has created the managers.
    UnLockMgr& Unlocks() { return *Extra<UnLockMgr>(); }

    // The main-line levels passed up to last: the features they unlock open (115 relics, 111
    // talents, 118 traits).
    void PassLevels(int last)
    {
        // PassLevels(118) sends this event once and then 18 level events, 101 to 118 in rising
        // order. A last below 101 sends this one alone.
        User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
        for (int level = 101; level <= last; ++level)
            User().DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    }

    // Null means either that the path leads nowhere or that the object there has no T.
    template <class T> T* At(const std::string& path) const
    {
        const engine::GameObject* found = m_Root->Find(path);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Gives the latest count sent for the key, or -1 if none was sent, which keeps "never
    // reported" apart from "reported as 0".
    int Dot(const std::string& key) const
    {
        const auto found = dots.find(key);
        return found != dots.end() ? found->second : -1;
    }

    UIViewBase& View() { return *m_View; }
    engine::GameObject* Root() { return m_Root; }

    std::vector<std::string> tips;
    std::vector<std::string> errors;
    std::map<std::string, int> dots;

private:
    void MakeView()
    {
        std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "templates" / "MainPanel.json");
        ASSERT_TRUE(in.good()) << "no hub template";
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
        // Emptied before parsing, so only the root loses its components; the child nodes keep
        // theirs.
        json["components"] = nlohmann::ordered_json::array();
        std::optional<engine::TemplateNode> root = engine::TemplateParser::Parse(json, "MainPanel");
        ASSERT_TRUE(root.has_value());
        const engine::TemplateAsset asset(std::move(*root), "MainPanel");
        m_Root = engine::Instantiate(asset);
        ASSERT_NE(m_Root, nullptr);
        m_View = m_Root->AddComponent<UIViewBase>();
        // Set ahead of the two frames, so nothing that updates in them sees the view without a
        // loader.
        m_View->loader = m_AssetMgr.GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle);
        RunFrames(2);
    }

    engine::GameObject* m_Root = nullptr;
    UIViewBase* m_View = nullptr;
    engine::Log::Sink m_PreviousSink;
    engine::Connection m_Tips;
    engine::Connection m_RedPoints;
};

} // namespace hub_test
