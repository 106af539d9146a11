/*
 * Gives hub tests a live view without the game's own view class. SetUp registers the dungeon kinds
 * and component types, then MakeView edits the MainPanel template as JSON and instantiates it with
 * HubTestView at its root. A test gets its section from Hud() or Skills(), which build it on first
 * use and bind it to that view. Asynchronous loads asked of the view's loader wait in
 * CountingLoader until Deliver runs. TearDown disposes the sections before it destroys the view
 * they are bound to.
 */
#pragma once

#include "battle/stage/StageFixture.h"

#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "battle/dungeons/DungeonKinds.h"
#include "player/ChapterInfoRegistry.h"
#include "core/assets/IResLoader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hub/HubBattleHud.h"
#include "hub/HubComponentTypes.h"
#include "hub/HubSkillBar.h"
#include "ui/panels/UIViewBase.h"
#include "screens/items/ItemsComponentTypes.h"

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hub_test
{

// The hub's view as the sections see it: a plain view base on the template's root.
class HubTestView final : public UIViewBase
{
};

// Serves every template load from one asset on the next call of Deliver, counting the loads.
class CountingLoader final : public LumoFrameWork::IResLoader
{
public:
    std::shared_ptr<engine::TemplateAsset> asset;
    int loads = 0;

    void UnLoadAsset(const std::string&) override {}
    // Runs the loads asked for so far.
    void Deliver()
    {
        // The queue is taken out first, because a completion may ask for another load. That load
        // lands in m_Pending and waits for the next Deliver, instead of growing the vector being
        // walked.
        std::vector<AnyCompletion> pending = std::move(m_Pending);
        m_Pending.clear();
        for (AnyCompletion& done : pending)
            if (done) done(asset);
    }

protected:
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view, const LumoFrameWork::AssetKind&) override
    {
        return asset;
    }
    // Address, kind and failure callback are ignored, so no load ends through its failure path;
    // with asset unset the completion receives null.
    void LoadAssetAsync(std::string_view, const LumoFrameWork::AssetKind&, AnyCompletion onComplete, bool,
                        engine::Action<>) override
    {
        ++loads;
        m_Pending.push_back(std::move(onComplete));
    }

private:
    std::vector<AnyCompletion> m_Pending;
};

// The stage fixture (real content, player data, map manager, battle stage) with the hub's
// generated template made on the headless engine under a plain view, and the frame's parts the
// battle sections hide and show added where the template does not have them yet.
class HubBattleHudFixture : public stage_test::StageFixture
{
protected:
    static constexpr const char* KindNames[] = {"DiamondInstanceChapterInfo", "GoldInstanceChapterInfo",
                                                "RelicsInstanceChapterInfo", "TraitsInstanceChapterInfo"};

    void SetUp() override
    {
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        DungeonKinds::Register();
        StageFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that call, so it has to
        // be checked here before the view is built.
        if (IsSkipped() || HasFatalFailure()) return;
        DungeonPanelTypes::Register();
        ItemsComponentTypes::Register();
        HubComponentTypes::Register();
        // The name must equal the type MakeView writes into the template's root, and the
        // registration must come before the template is instantiated.
        engine::ComponentRegistry::Register<HubTestView>(
            "HubTestView", [](HubTestView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
            { UIViewBase::ApplyViewSettings(view, s); });
        MakeView();
    }

    void TearDown() override
    {
        if (m_Skills) m_Skills->Dispose();
        if (m_Hud) m_Hud->Dispose();
        m_Skills.reset();
        m_Hud.reset();
        if (m_ViewObject != nullptr) engine::GameObject::Destroy(m_ViewObject);
        m_ViewObject = nullptr;
        StageFixture::TearDown();
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        // The event is static and outlives the fixture, so it is emptied for the next test.
        PlayStage::ChapterBattleLayoutEvent = {};
    }

    // Walks the path by child name and makes the nodes it misses. For "Panel/RightTop" the first
    // pass cuts "Panel" and moves start to 6; the second finds no slash, takes "RightTop" and
    // stops. The returned reference points into the tree, and a later call that adds a sibling may
    // move it, so use it before calling again.
    static nlohmann::ordered_json& Ensure(nlohmann::ordered_json& node, std::string_view path)
    {
        nlohmann::ordered_json* current = &node;
        std::size_t start = 0;
        while (start <= path.size())
        {
            const std::size_t slash = path.find('/', start);
            const std::string part(
                path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
            // A node without a children key gets a null here, which loops zero times and turns
            // into an array at the first push_back.
            nlohmann::ordered_json& children = (*current)["children"];
            nlohmann::ordered_json* found = nullptr;
            for (nlohmann::ordered_json& child : children)
                if (child["name"] == part) found = &child;
            if (found == nullptr)
            {
                children.push_back({{"name", part},
                                    {"components", nlohmann::ordered_json::array()},
                                    {"children", nlohmann::ordered_json::array()}});
                found = &children.back();
            }
            current = found;
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return *current;
    }

    void MakeView()
    {
        std::ifstream file(std::string(GAME_CONTENT_DIR) + "/templates/MainPanel.json");
        ASSERT_TRUE(file.good());
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(file);
        // Only the root's component list is searched. The component keeps its settings, which
        // ApplyViewSettings receives under the new type.
        for (nlohmann::ordered_json& component : json["components"])
            if (component["type"] == "MainPanelView") component["type"] = "HubTestView";
        // The first scene keeps it hidden until the game starts; here it is shown at once.
        json["active"] = true;
        // The frame's parts (made by the frame's own module).
        for (const char* path : {"Panel/Bottom/MenuBg", "Panel/Bottom/ScrollViewMemuBtnGroup",
                                 "Panel/Top/LeftTop", "Panel/RightTop"})
            Ensure(json, path);
        nlohmann::ordered_json& mainTask = Ensure(json, "Panel/RightTop/MainTask");
        if (mainTask["components"].empty()) mainTask["components"].push_back({{"type", "UIButton"}});
        for (const char* text : {"Player/LvTxt", "Player/NameTxt"})
        {
            nlohmann::ordered_json& node = Ensure(json, std::string(HubSkillBar::HeroTabPath) + "/" + text);
            if (node["components"].empty()) node["components"].push_back({{"type", "MyText"}});
        }
        const auto asset = engine::TemplateAsset::FromText(json.dump(), "MainPanel");
        ASSERT_NE(asset, nullptr);
        m_ViewObject = engine::Instantiate(*asset);
        ASSERT_NE(m_ViewObject, nullptr);
        m_View = m_ViewObject->GetComponent<HubTestView>();
        ASSERT_NE(m_View, nullptr);
        m_View->loader = &m_Loader;
    }

    // The battle HUD section, injected from the context and bound to the view.
    HubBattleHud& Hud()
    {
        // Made on the first call, so a test can prepare state beforehand but must call this before
        // raising events it wants handled. Injection comes before Bind, and InitFinish last.
        if (!m_Hud)
        {
            m_Hud = std::make_unique<HubBattleHud>();
            InjectNow(m_Hud.get());
            m_Hud->Bind(*m_View);
            m_Hud->InitFinish();
        }
        return *m_Hud;
    }

    HubSkillBar& Skills()
    {
        if (!m_Skills)
        {
            m_Skills = std::make_unique<HubSkillBar>();
            InjectNow(m_Skills.get());
            m_Skills->Bind(*m_View);
            m_Skills->InitFinish();
        }
        return *m_Skills;
    }

    // Reads the object's own flag, not its parents'. Null counts as inactive, so a check for false
    // also passes on a missing object; assert the pointer first where that matters.
    static bool Active(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    template <class T> static bool Active(const T* component)
    {
        return component != nullptr && component->GetGameObject()->ActiveSelf();
    }
    template <class T> static bool ParentActive(const T* component)
    {
        return component != nullptr && component->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
    }

    // m_View is a component of this object and goes with it. TearDown destroys the object while
    // m_Loader, a member, is still alive.
    engine::GameObject* m_ViewObject = nullptr;
    HubTestView* m_View = nullptr;
    CountingLoader m_Loader;
    std::unique_ptr<HubBattleHud> m_Hud;
    std::unique_ptr<HubSkillBar> m_Skills;
};

} // namespace hub_test
