#pragma once

#include "screens/ScreensFixture.h"

#include "battle/dungeonpanels/DungeonPanelTypes.h"
#include "core/events/EventManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateParser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteAtlas.h"
#include "support/TempFolder.h"
#include "tables/rules/GameHelperAtlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace items_test
{

// The game's content with the widget templates of tests/screens/items/fixtures (made by the
// widgets' builders, gen_fixtures.py) added to its catalog as "test/items/<name>". Made once
// per test program.
inline const std::filesystem::path& ItemsContentRoot()
{
    struct Root
    {
        Root()
        {
            const std::filesystem::path root = folder.Path();
            std::filesystem::copy(GAME_CONTENT_DIR, root,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            std::ifstream in(root / "catalog.json");
            nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(in);
            in.close();
            const std::filesystem::path fixtures =
                std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "screens" / "items" / "fixtures";
            std::filesystem::create_directories(root / "templates" / "test" / "items");
            for (const auto& file : std::filesystem::directory_iterator(fixtures))
            {
                if (file.path().extension() != ".json") continue;
                const std::string relative = "templates/test/items/" + file.path().filename().string();
                std::filesystem::copy_file(file.path(), root / relative,
                                           std::filesystem::copy_options::overwrite_existing);
                catalog["entries"]["test/items/" + file.path().stem().string()] = {{"file", relative},
                                                                                   {"type", "Template"}};
            }
            std::ofstream(root / "catalog.json") << catalog.dump(1);
        }
        testing_support::TempFolder folder{"idlebattle-items-content"};
    };
    static Root holder;
    return holder.folder.Path();
}

// The player on the real content, the screens' component types, and the widget templates.
class ItemsFixture : public screens_test::ScreensFixture
{
protected:
    void SetUp() override
    {
        // The game registers the grey switch with the battle's types.
        DungeonPanelTypes::Register();
        ScreensFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The same content, with the widget templates in its catalog.
        GameHelper::ClearAtlasCache();
        ASSERT_TRUE(engine::ContentSystem::Initialize(ItemsContentRoot()));
        // Held for the test, so every look-up of an icon shares one atlas and its sprites.
        m_IconAtlas = engine::ContentSystem::LoadSync<engine::SpriteAtlas>("Icon");
        ASSERT_NE(m_IconAtlas.Result(), nullptr);
        m_Tips = LumoFrameWork::EventManager::TipEvent.Connect([this](const std::string& tip)
                                                               { tips.push_back(tip); });
    }

    void TearDown() override
    {
        m_Tips.Disconnect();
        m_IconAtlas.Release();
        GameHelper::ClearAtlasCache();
        ScreensFixture::TearDown();
    }

    // A widget template of the fixtures, made on its own canvas.
    engine::GameObject* Make(const std::string& name)
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("test/items/" + name);
        EXPECT_NE(handle.Result(), nullptr) << name;
        if (handle.Result() == nullptr) return nullptr;
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        handle.Release();
        RunFrames(2);
        return made;
    }

    // A template written in the test.
    engine::GameObject* MakeFromJson(const nlohmann::ordered_json& json, const std::string& name = "test")
    {
        std::optional<engine::TemplateNode> root = engine::TemplateParser::Parse(json, name);
        EXPECT_TRUE(root.has_value());
        if (!root) return nullptr;
        const engine::TemplateAsset asset(std::move(*root), name);
        engine::GameObject* made = engine::Instantiate(asset);
        RunFrames(2);
        return made;
    }

    template <class T> static T* At(const engine::GameObject* root, const std::string& path)
    {
        const engine::GameObject* found = path.empty() ? root : root->Find(path);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<engine::Sprite> Icon(const std::string& name) const
    {
        const auto atlas = m_IconAtlas.Result();
        return atlas ? atlas->GetSprite(name) : nullptr;
    }

    // Shown by scale (the object stays active).
    static bool Scaled(const engine::GameObject* object)
    {
        return object->ActiveInHierarchy() && object->GetTransform()->LocalScale().x > 0.5f;
    }

    std::vector<std::string> tips;

private:
    engine::Connection m_Tips;
    engine::ContentHandle<engine::SpriteAtlas> m_IconAtlas;
};

} // namespace items_test
