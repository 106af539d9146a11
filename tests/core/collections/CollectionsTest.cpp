/*
 * Pins down the edge cases of four small containers: what a missing key gives, when an emptied key
 * disappears, and what a refused change leaves behind. The two multi-maps differ in that one keeps
 * lists with duplicates and the other sets. The read-only dictionary is a view on a map owned
 * elsewhere, and the serializable one turns a map into two parallel JSON lists and back. Refusals
 * are reported through return values, and the latter two containers also log them.
 */
#include "core/collections/ReadOnlyDictionary.h"
#include "core/collections/SerializableDictionary.h"
#include "core/collections/UnOrderMultiMap.h"
#include "core/collections/UnOrderMultiMapSet.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <unordered_map>

namespace
{

using LumoFrameWork::UnOrderMultiMap;
using LumoFrameWork::UnOrderMultiMapSet;

TEST(UnOrderMultiMapTest, ListsComeAndGoWithTheirValues)
{
    UnOrderMultiMap<std::string, int> map;
    map.Add("a", 1);
    map.Add("a", 1);
    map.Add("a", 2);
    // Removes one occurrence, not every equal value: {1, 1, 2} becomes {1, 2}.
    EXPECT_TRUE(map.Remove("a", 1));
    EXPECT_EQ(map.GetAll("a"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(map.Contains("a", 1));
    EXPECT_EQ(map.GetOne("a"), 1);
    EXPECT_TRUE(map.Remove("a", 1));
    EXPECT_TRUE(map.Remove("a", 2));
    EXPECT_FALSE(map.Remove("a", 2));
    // Removing the last value erased the key as well, so Find gives null instead of an empty list.
    EXPECT_EQ(map.Find("a"), nullptr);
    EXPECT_FALSE(map.Map().contains("a"));
    // A missing key gives the value type's default, here 0, which looks the same as a stored 0;
    // Contains or Find tells the two apart.
    EXPECT_EQ(map.GetOne("a"), 0);
    EXPECT_TRUE(map.GetAll("missing").empty());
    EXPECT_FALSE(map.Remove("missing", 1));
    EXPECT_FALSE(map.Contains("missing", 1));
    EXPECT_TRUE(map.Map().empty());
}

TEST(UnOrderMultiMapTest, TypeKeysAndPointerValues)
{
    // The world's shape: objects by their type, the first one found by GetOne.
    UnOrderMultiMap<std::type_index, const void*> byType;
    int first = 0, second = 0;
    byType.Add(typeid(int), &first);
    byType.Add(typeid(int), &second);
    EXPECT_EQ(byType.GetOne(typeid(int)), &first);
    // For pointer values the default is null, so a missing type can be told from a found object.
    EXPECT_EQ(byType.GetOne(typeid(double)), nullptr);
    ASSERT_NE(byType.Find(typeid(int)), nullptr);
    EXPECT_EQ(byType.Find(typeid(int))->size(), 2u);
    // The map's own operations can leave an empty list behind; GetOne still answers none.
    byType.Map()[typeid(float)];
    EXPECT_EQ(byType.GetOne(typeid(float)), nullptr);
}

TEST(UnOrderMultiMapSetTest, SetsAndCounts)
{
    UnOrderMultiMapSet<std::string, int> map;
    // Reading a missing key gives an empty set and does not insert the key, unlike the index
    // operator of the standard maps.
    EXPECT_TRUE(map["missing"].empty());
    EXPECT_FALSE(map.GetDictionary().contains("missing"));
    map.Add("a", 1);
    map.Add("a", 1);
    map.Add("b", 2);
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_TRUE(map.Contains("a", 1));
    EXPECT_FALSE(map.Contains("a", 2));
    EXPECT_FALSE(map.Remove("a", 2));
    // The value was added twice but held once, so one removal empties the set and the key goes
    // with it.
    EXPECT_TRUE(map.Remove("a", 1));
    EXPECT_FALSE(map.GetDictionary().contains("a"));
    EXPECT_EQ(map["b"].size(), 1u);
    EXPECT_EQ(map.Count(), 1u);
}

TEST(ReadOnlyDictionaryTest, ReadsThroughAndRefusesWrites)
{
    std::unordered_map<std::string, int> source{{"a", 1}, {"b", 2}};
    // The view refers to the source map and does not copy it, so the source must outlive the view.
    ReadOnlyDictionary<std::string, int> view(source);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view.Count(), 2u);
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(view.TryGetValue("z", value));
    // The pair form compares the value too: {"a", 1} is found and {"a", 2} is not, although the
    // key exists.
    EXPECT_TRUE(view.Contains({"a", 1}));
    EXPECT_FALSE(view.Contains({"a", 2}));

    testing_support::LogCapture log;
    EXPECT_FALSE(view.Add("c", 3));
    EXPECT_FALSE(view.Add(std::pair<std::string, int>{"c", 3}));
    EXPECT_FALSE(view.Set("a", 9));
    EXPECT_FALSE(view.Remove("a"));
    EXPECT_FALSE(view.Remove(std::pair<std::string, int>{"a", 1}));
    EXPECT_FALSE(view.Clear());
    // Two Adds, one Set, two Removes and one Clear make six refused writes, each logged once.
    EXPECT_EQ(log.ErrorCount(), 6u);
    EXPECT_TRUE(log.HasError("This dictionary is read-only"));
    EXPECT_EQ(source, (std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}));

    // A change to the wrapped map shows through the view.
    source["c"] = 3;
    EXPECT_TRUE(view.ContainsKey("c"));
    ASSERT_NE(view.Find("c"), nullptr);
    EXPECT_EQ(*view.Find("c"), 3);
    EXPECT_EQ(view.Keys().size(), 3u);
    EXPECT_EQ(view.Values().size(), 3u);

    std::vector<std::pair<std::string, int>> copy(4);
    // Three entries from index 1 fill slots 1 to 3 of the four and leave slot 0 alone. From index
    // 2 they would need five slots, so that call is refused.
    EXPECT_TRUE(view.CopyTo(copy, 1));
    EXPECT_EQ(copy[0].first, "");
    EXPECT_FALSE(view.CopyTo(copy, 2));
    int sum = 0;
    for (const auto& entry : view)
        sum += entry.second;
    EXPECT_EQ(sum, 6);
}

TEST(SerializableDictionaryTest, RoundTripsThroughItsLists)
{
    SerializableDictionary<std::string, int> stored;
    stored.map = {{"gold", 3}, {"gems", 1}, {"keys", 2}};
    const std::string text = stored.ToJson().dump();
    // The map is ordered by key, so the text does not depend on insertion order. The lists are
    // matched by position: gems 1, gold 3, keys 2.
    EXPECT_EQ(text, R"({"keys":["gems","gold","keys"],"values":[1,3,2]})");

    SerializableDictionary<std::string, int> read;
    EXPECT_TRUE(read.FromJson(nlohmann::json::parse(text)));
    EXPECT_EQ(read.map, stored.map);
    EXPECT_EQ(read.ToJson().dump(), text);
}

TEST(SerializableDictionaryTest, MismatchedListsKeepTheMap)
{
    SerializableDictionary<int, int> dict;
    dict.map = {{1, 10}};
    testing_support::LogCapture log;
    // Two keys against one value are refused before the map is touched, so {1, 10} survives. The
    // same holds below for a key of the wrong type and for JSON that is not an object.
    EXPECT_FALSE(dict.FromJson(nlohmann::json::parse(R"({"keys":[1,2],"values":[5]})")));
    EXPECT_TRUE(log.HasError("Number of keys and values in dictionary does not match."));
    EXPECT_EQ(dict.map, (std::map<int, int>{{1, 10}}));

    EXPECT_FALSE(dict.FromJson(nlohmann::json::parse(R"({"keys":["x"],"values":[5]})")));
    EXPECT_FALSE(dict.FromJson(nlohmann::json::parse("[1,2]")));
    EXPECT_EQ(dict.map, (std::map<int, int>{{1, 10}}));

    // A repeated key also returns false, but here the map has been replaced: {1, 10} is gone and
    // key 4 keeps its first value, 1. A false result therefore does not always mean that the old
    // contents are still there.
    EXPECT_FALSE(dict.FromJson(nlohmann::json::parse(R"({"keys":[4,4],"values":[1,2]})")));
    EXPECT_EQ(dict.map, (std::map<int, int>{{4, 1}}));
    EXPECT_TRUE(log.HasError("occurs twice"));
}

} // namespace
