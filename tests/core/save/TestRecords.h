#pragma once

#include "core/collections/SerializableDictionary.h"
#include "core/save/RecordJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace save_test
{

enum class TestQuality : std::int32_t
{
    White = 1,
    Gold = 6,
};

struct TestItem
{
    std::int32_t Id = 0;
    double Count = 0.0;

    RECORD_FIELDS(TestItem, Id, Count)
};

// A record with one member of every supported kind, in a field order that is not alphabetical.
struct NetTestRecord
{
    std::int32_t Level = 1;
    std::string Name = "hero";
    bool IsFirstLogin = true;
    double Coin = 100.5;
    float Speed = 0.1f;
    std::int64_t LogoutTime = 0;
    std::uint32_t Seed = 7;
    TestQuality Quality = TestQuality::White;
    std::optional<std::string> Nick;
    std::vector<std::int32_t> Passed;
    std::vector<TestItem> Items;
    TestItem Weapon{3, 1.0};
    SerializableDictionary<std::int32_t, std::string> Notes;

    RECORD_FIELDS(NetTestRecord, Level, Name, IsFirstLogin, Coin, Speed, LogoutTime, Seed, Quality, Nick,
                  Passed, Items, Weapon, Notes)
};

// The small record of the persisted test managers.
struct NetCounter
{
    std::int32_t Value = 0;
    std::string Text;

    RECORD_FIELDS(NetCounter, Value, Text)
};

} // namespace save_test
