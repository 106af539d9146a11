/*
 * Checks how JSON text becomes a tree of template nodes and how the settings of a component are
 * read from JSON by type. The parse tests enter through TemplateAsset::FromText or
 * TemplateParser::Parse and inspect the nodes that come back; the settings tests wrap one JSON
 * object in TemplateSettings and call its getters. Both share one contract: a bad part is logged
 * with its place, then skipped or replaced by a default. A root that is no object, or text that is
 * no JSON, gives a null asset. Each LogCapture is created before the calls whose errors it has to
 * collect.
 */
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateParser.h"
#include "engine/content/TemplateSettings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using engine::TemplateAsset;
using engine::TemplateSettings;
using Json = nlohmann::ordered_json;

// Feeds one well-formed tree full of short forms, inherited values and left-out members, then
// checks what the parser filled in for each.
TEST(TemplateParseTest, ReadsTheTreeWithPathsTransformsAndComponents)
{
    testing_support::LogCapture log;
    const auto asset = TemplateAsset::FromText(R"({
        "name": "Root", "ui": true, "layer": "UI", "tag": "Main",
        "transform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [10, 20],
                       "anchoredPosition": [3, 4], "rotation": 90, "scale": 2 },
        "components": [ { "type": "A", "enabled": false, "settings": { "x": 1 } }, { "type": "B" } ],
        "children": [
          { "name": "Panel", "active": false, "children": [ { "name": "CloseBtn", "ui": false,
              "transform": { "position": [1, 2] } } ] },
          { "name": "World", "ui": false, "transform": { "position": [1, 2, 3], "rotation": [0, 0, 45], "scale": [2, 3] } }
        ] })",
                                               "tree");
    ASSERT_NE(asset, nullptr);
    // A count of zero matters as much as the values: a valid member that was read but also
    // reported would otherwise pass unnoticed.
    EXPECT_EQ(log.ErrorCount(), 0u);
    const auto& root = asset->Root();
    // The count covers the whole tree at any depth: Root, Panel, CloseBtn and World make 4.
    EXPECT_EQ(asset->ObjectCount(), 4u);
    EXPECT_EQ(root.name, "Root");
    // The root contributes nothing to paths, so its child is "Panel" and the grandchild
    // "Panel/CloseBtn", with no "Root/" in front.
    EXPECT_EQ(root.path, "");
    EXPECT_TRUE(root.ui);
    EXPECT_EQ(root.layer, "UI");
    EXPECT_EQ(root.tag, "Main");
    EXPECT_EQ(*root.transform.pivot, (std::array<float, 2>{0, 1}));
    // A single number for rotation is the angle about z: 90 becomes {0, 0, 90}.
    EXPECT_EQ(*root.transform.rotation, (std::array<float, 3>{0, 0, 90}));
    // A single number for scale is spread over the three axes, unlike rotation.
    EXPECT_EQ(*root.transform.scale, (std::array<float, 3>{2, 2, 2}));
    ASSERT_EQ(root.components.size(), 2u);
    EXPECT_EQ(root.components[0].type, "A");
    EXPECT_FALSE(root.components[0].enabled);
    EXPECT_EQ(root.components[0].settings["x"], 1);
    // Component B gives no "settings" and still ends up with a JSON object, so code that reads its
    // settings needs no null check.
    EXPECT_TRUE(root.components[1].settings.is_object());

    ASSERT_EQ(root.children.size(), 2u);
    const auto& panel = root.children[0];
    EXPECT_TRUE(panel.ui); // inherited
    EXPECT_FALSE(panel.active);
    EXPECT_EQ(panel.path, "Panel");
    EXPECT_EQ(panel.children[0].path, "Panel/CloseBtn");
    // An explicit "ui" wins over the inherited one: CloseBtn says false below two UI parents.
    EXPECT_FALSE(panel.children[0].ui);
    // A position of two numbers gets z = 0.
    EXPECT_EQ(*panel.children[0].transform.position, (std::array<float, 3>{1, 2, 0}));
    const auto& world = root.children[1];
    // A scale of two numbers gets z = 1, not 0, so the object keeps its depth: [2, 3] becomes {2,
    // 3, 1}.
    EXPECT_EQ(*world.transform.scale, (std::array<float, 3>{2, 3, 1}));
    // A transform member missing from the JSON stays unset instead of becoming zero, so "not
    // given" can be told from an explicit [0, 0].
    EXPECT_FALSE(world.transform.anchorMin.has_value());
}

// Each case puts one broken part into a usable root named R. The asset must still be made with its
// root name intact, and the error must name both the fault and the template.
TEST(TemplateParseTest, MalformedPartsAreLoggedAndSkipped)
{
    struct Case
    {
        const char* json;
        // Only a piece of the message, so the wording around it can change without breaking the
        // case.
        const char* logged;
    };
    // The "sizeDelta" case relies on the default for "ui": R does not set it, so R is not a UI
    // object and the member is refused. The name "A/B" is reported because paths join names with
    // '/', which would make it look like a B below an A.
    const Case cases[] = {
        {R"({ "name": "R", "children": [ 5, { "name": "Ok" } ] })", "is not a JSON object; skipped"},
        {R"({ "name": "R", "children": [ { "name": "Ok" }, { "active": true } ] })", "has no \"name\""},
        {R"({ "name": "R", "children": {} })", "\"children\" must be an array"},
        {R"({ "name": "R", "colour": "red" })", "unknown member 'colour'"},
        {R"({ "name": "R", "active": "yes" })", "\"active\" must be true or false"},
        {R"({ "name": "R", "transform": { "position": [1] } })", "transform \"position\" must be"},
        {R"({ "name": "R", "transform": { "position": [1, "2"] } })", "transform \"position\" must be"},
        {R"({ "name": "R", "transform": { "sizeDelta": [1, 2] } })", "is for UI objects only"},
        {R"({ "name": "R", "transform": { "anchoredPositon": [1, 2] } })", "is unknown"},
        {R"({ "name": "R", "components": [ { "settings": {} } ] })", "has no \"type\" text"},
        {R"({ "name": "R", "components": [ 3 ] })", "is not an object; skipped"},
        {R"({ "name": "R", "components": [ { "type": "A", "settings": [] } ] })",
         "\"settings\" must be an object"},
        {R"({ "name": "R", "children": [ { "name": "A/B" } ] })", "contains '/'"},
    };
    for (const auto& c : cases)
    {
        // All cases fail on the same source lines, so the JSON is attached to tell them apart.
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps an error of an earlier case from satisfying this one.
        testing_support::LogCapture log;
        const auto asset = TemplateAsset::FromText(c.json, "broken");
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(log.HasError(c.logged));
        EXPECT_TRUE(log.HasError("Template 'broken'"));
        EXPECT_EQ(asset->Root().name, "R");
    }
}

// Covers both ways to end with no asset: "[1]" is valid JSON of the wrong kind, "{ broken" does
// not parse at all. Each has its own message.
TEST(TemplateParseTest, RootThatIsNoObjectFails)
{
    testing_support::LogCapture log;
    EXPECT_EQ(TemplateAsset::FromText("[1]", "arr"), nullptr);
    EXPECT_EQ(TemplateAsset::FromText("{ broken", "bad"), nullptr);
    EXPECT_TRUE(log.HasError("Template 'arr': the root must be a JSON object"));
    EXPECT_TRUE(log.HasError("Template 'bad' is not valid JSON"));
}

TEST(TemplateParseTest, TreesDeeperThanTheLimitAreCut)
{
    // The chain is built from the inside out. Each pass wraps the node so far as the only child of
    // a new one, so MaxDepth + 10 passes around the leaf give MaxDepth + 11 levels, safely past
    // the limit.
    Json node = {{"name", "Leaf"}};
    for (int i = 0; i < engine::TemplateParser::MaxDepth + 10; ++i)
        node = Json{{"name", "N"}, {"children", Json::array({node})}};
    testing_support::LogCapture log;
    const auto root = engine::TemplateParser::Parse(node, "deep");
    // Too much depth is no reason to fail: the upper part of the tree is still returned.
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(log.HasError("deeper than"));
    int depth = 0;
    // Follows the first child down until a node has none, counting steps and not nodes.
    for (const engine::TemplateNode* n = &*root; !n->children.empty(); n = &n->children.front())
        ++depth;
    // MaxDepth levels, the root included, are MaxDepth - 1 steps. With a limit of 3, the root, its
    // child and its grandchild would stay and the loop would count 2.
    EXPECT_EQ(depth, engine::TemplateParser::MaxDepth - 1);
}

// Fixture with one JSON object that holds good and bad members side by side. The same member can
// be right for one getter and wrong for another, such as "v3" for GetVector3 and GetVector2.
class TemplateSettingsTest : public ::testing::Test
{
protected:
    // Must stay declared above m_Settings: members are initialised in declaration order, and
    // m_Settings is constructed from this object.
    Json m_Json =
        Json::parse(R"({ "f": 1.5, "i": 7, "iFloat": 3.0, "iFrac": 3.5, "big": 4000000000, "neg": -2,
        "b": true, "s": "text", "c6": "#FF8000", "c8": "#00000080", "cBad": "#GG0000", "cShort": "#FFF",
        "v2": [1, 2], "v3": [1, 2, 3], "floats": [1, 2.5], "ints": [1, 2], "mixed": [1, "x"],
        "strings": ["a", "b"], "nested": { "x": 4 }, "list": [ { "x": 1 }, { "x": 2 } ] })");
    // The three texts name the template, the object path and the component; the wrong-type test
    // expects them in each logged error.
    TemplateSettings m_Settings{m_Json, "View", "Panel/Btn", "Image"};
};

TEST_F(TemplateSettingsTest, TypedReadsOfWellFormedMembers)
{
    testing_support::LogCapture log;
    EXPECT_FLOAT_EQ(m_Settings.GetFloat("f"), 1.5f);
    EXPECT_EQ(m_Settings.GetInt("i"), 7);
    // A number written as 3.0 has no fraction and counts as an int, while 3.5 is refused in the
    // wrong-type test.
    EXPECT_EQ(m_Settings.GetInt("iFloat"), 3);
    EXPECT_EQ(m_Settings.GetInt("neg"), -2);
    EXPECT_TRUE(m_Settings.GetBool("b"));
    EXPECT_EQ(m_Settings.GetString("s"), "text");
    // Six digits leave alpha at 1. The middle pair 80 is hexadecimal for 128, hence 128/255 for
    // green.
    EXPECT_EQ(m_Settings.GetColor("c6"), engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // With eight digits the last pair is alpha, so black at 128/255 is about half transparent.
    EXPECT_EQ(m_Settings.GetColor("c8"), engine::Color(0.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(m_Settings.GetVector2("v2"), engine::Vector2(1, 2));
    // Two numbers are enough for a Vector3 and z becomes 0. The reverse does not hold: three
    // numbers are refused for a Vector2.
    EXPECT_EQ(m_Settings.GetVector3("v2"), engine::Vector3(1, 2, 0));
    EXPECT_EQ(m_Settings.GetVector3("v3"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(m_Settings.GetFloatArray("floats"), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(m_Settings.GetIntArray("ints"), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_Settings.GetStringArray("strings"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_Settings.GetObject("nested").GetInt("x"), 4);
    const auto list = m_Settings.GetObjectArray("list");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].GetInt("x"), 2);
    // Missing members give the default without a word.
    EXPECT_EQ(m_Settings.GetInt("absent", 9), 9);
    EXPECT_EQ(m_Settings.GetString("absent", "d"), "d");
    EXPECT_TRUE(m_Settings.GetIntArray("absent").empty());
    // Checked last so that it covers the absent members as well as the good reads.
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// Each case reads a member through a getter that does not fit it, and expects the caller's
// default, or an empty result, plus an error with the full place.
TEST_F(TemplateSettingsTest, WrongTypesAreLoggedWithTheirPlaceAndGiveTheDefault)
{
    struct Case
    {
        const char* member;
        // Wraps the read so that it runs inside the loop, when the capture of its case exists, and
        // not while the table is built. The defaults differ from what a misread could plausibly
        // give.
        std::function<bool()> givesDefault;
    };
    // "big" is 4000000000, above the 32-bit int maximum of 2147483647, so the default comes back
    // and not a wrapped number. In "mixed" one bad element empties the whole array, although its
    // first element is a good int.
    const Case cases[] = {
        {"s", [&] { return m_Settings.GetFloat("s", -1.0f) == -1.0f; }},
        {"iFrac", [&] { return m_Settings.GetInt("iFrac", -1) == -1; }},
        {"big", [&] { return m_Settings.GetInt("big", -1) == -1; }},
        {"i", [&] { return m_Settings.GetBool("i", true); }},
        {"b", [&] { return m_Settings.GetString("b", "d") == "d"; }},
        {"cBad", [&] { return m_Settings.GetColor("cBad", engine::Color::Red()) == engine::Color::Red(); }},
        {"cShort",
         [&] { return m_Settings.GetColor("cShort", engine::Color::Red()) == engine::Color::Red(); }},
        {"v3",
         [&] {
             // The third number is not cut off; the read is refused as a whole.
             return m_Settings.GetVector2("v3", {9, 9}) == engine::Vector2(9, 9);
         }},
        {"mixed", [&] { return m_Settings.GetIntArray("mixed").empty(); }},
        {"s", [&] { return m_Settings.GetStringArray("s").empty(); }},
        {"f", [&] { return m_Settings.GetObject("f").Json().empty(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.member);
        testing_support::LogCapture log;
        EXPECT_TRUE(c.givesDefault());
        EXPECT_TRUE(log.HasError(
            std::string("Template 'View' object 'Panel/Btn' component 'Image' member '") + c.member + "'"));
    }
}

TEST(TemplateSettingsColorTest, ParsesHexColours)
{
    engine::Color color;
    EXPECT_TRUE(TemplateSettings::ParseColor("#ffffff", color));
    EXPECT_EQ(color, engine::Color::White());
    EXPECT_TRUE(TemplateSettings::ParseColor("#0000FF00", color));
    // The digits read 00, 00, FF, 00: full blue with alpha 0.
    EXPECT_EQ(color, engine::Color(0, 0, 1, 0));
    // These fail by a missing '#', by a digit count other than 6 or 8, or by a character that is
    // no hex digit. In "#FFFF-F" the last pair is "-F", which a lenient number parser could take
    // as a negative value; in "#12345G" only the final character is wrong.
    for (const char* bad : {"", "#", "FFFFFF", "#FFFFF", "#FFFFFFF", "#FFFFFFFFF", "#FFFF-F", "#12345G"})
        EXPECT_FALSE(TemplateSettings::ParseColor(bad, color)) << bad;
}

} // namespace
