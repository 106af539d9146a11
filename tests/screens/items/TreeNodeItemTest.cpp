// The talent node and the research cell are both tree nodes: one template of a node, made once
// as each, finds the same parts and shows its state the same way.
#include "screens/items/ItemsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/items/SpItem.h"
#include "screens/research/ResearchItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{

class TreeNodeItemTest : public items_test::ItemsFixture
{
protected:
    // The fixture's talent node canvas with the node's component renamed to type.
    engine::GameObject* MakeNode(const std::string& type)
    {
        std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "screens" / "items" /
                           "fixtures" / "ItemsSp.json");
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(file);
        for (auto& child : json["children"])
            if (child["name"] == "SpItem")
                for (auto& component : child["components"])
                    if (component["type"] == "SpItem") component["type"] = type;
        return MakeFromJson(json, type);
    }

    template <class T> void ExpectTreeNode(T* node, const std::function<void(T*, int)>& show)
    {
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->grayComp, nullptr);
        EXPECT_NE(node->icon, nullptr);
        EXPECT_NE(node->bgFrame, nullptr);
        EXPECT_NE(node->countTxt, nullptr);
        EXPECT_NE(node->lockMask, nullptr);
        ASSERT_EQ(node->frames.size(), 4u);
        ASSERT_EQ(node->lines.size(), 2u);
        EXPECT_EQ(node->normalLine, Icon("white"));
        EXPECT_EQ(node->yellowLine, Icon("gold"));
        for (int frame : {3, 0, 2, 3, 1})
        {
            SCOPED_TRACE(frame);
            show(node, frame);
            EXPECT_EQ(node->bgFrame->Sprite(), node->frames[static_cast<std::size_t>(frame)]->Sprite());
            for (const engine::Image* line : node->lines)
                EXPECT_EQ(line->Sprite(),
                          frame == TreeNodeItem::MaxedFrame ? node->yellowLine : node->normalLine);
        }
        // A state without a frame keeps the background's last one.
        const auto shown = node->bgFrame->Sprite();
        show(node, 7);
        EXPECT_EQ(node->bgFrame->Sprite(), shown);
    }
};

TEST_F(TreeNodeItemTest, TheTalentNodeAndTheResearchCellShowTheirStateAlike)
{
    engine::GameObject* talents = MakeNode("SpItem");
    ASSERT_NE(talents, nullptr);
    ExpectTreeNode<SpItem>(At<SpItem>(talents, "SpItem"), [](SpItem* node, int frame)
                           { node->SetData(1, false, false, nullptr, "1/3", frame); });

    engine::GameObject* research = MakeNode("ResearchItem");
    ASSERT_NE(research, nullptr);
    ExpectTreeNode<ResearchItem>(At<ResearchItem>(research, "SpItem"), [](ResearchItem* node, int frame)
                                 { node->SetData(1, false, false, nullptr, 1, 3, frame, 0); });
}

} // namespace
