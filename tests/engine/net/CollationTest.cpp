#include "engine/net/Collation.h"

#include "support/LogCapture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::Collation;

namespace
{

TEST(Collation, ChineseSortsByPinyin)
{
    // bai, cai, li, wang, zhang: not the order of their code points.
    std::vector<std::string> names = {"张", "王", "李", "白", "蔡"};
    Collation::Sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"白", "蔡", "李", "王", "张"}));
    // By bytes 张 comes first; by pinyin (zhang, wang) it comes last.
    EXPECT_LT(std::string("张"), std::string("王"));
    EXPECT_GT(Collation::Compare("张", "王"), 0);
}

TEST(Collation, LatinIsLinguisticNotByCodeUnit)
{
    std::vector<std::string> words = {"banana", "Apple", "apple", "Zebra", "äpfel", "cherry"};
    Collation::Sort(words, "en");
    // Case and accents weigh less than letters ("apfel" before "apple"); lower case first on a tie.
    EXPECT_EQ(words, (std::vector<std::string>{"äpfel", "apple", "Apple", "banana", "cherry", "Zebra"}));

    EXPECT_LT(Collation::Compare("a", "B", "en"), 0); // by code unit "B" < "a"
    EXPECT_EQ(Collation::Compare("same", "same"), 0);
    EXPECT_GT(Collation::Compare("b", "a"), 0);
}

TEST(Collation, DigitsAndHexTextsSortAsTheSignatureNeeds)
{
    // Mixed ids, timestamps and digests, as a signed request sorts them.
    std::vector<std::string> parts = {"f00d", "1700000000000", "A1b2", "0abc", "appid"};
    Collation::Sort(parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"0abc", "1700000000000", "A1b2", "appid", "f00d"}));
}

TEST(Collation, SortIsStableForEqualTexts)
{
    std::vector<std::string> texts = {"b", "a", "b", "a"};
    Collation::Sort(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST(Collation, MalformedUtf8StillCompares)
{
    testing_support::LogCapture log;
    const std::string broken = "abc\xff";
    const int result = Collation::Compare(broken, "abd");
    EXPECT_NE(result, 0);
    EXPECT_EQ(Collation::Compare(broken, broken), 0);
}

} // namespace
