#pragma once

#include "player/ChapterInfo.h"
#include "player/ChapterInfoRegistry.h"
#include "player/records/NetChapterData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace player_test
{

// A stand-in dungeon chapter: a level is 3 waves, the levels are CurSelectLevelId ± 1 steps,
// and every call is written to Calls so a test can see what the player record asked of it.
class TestChapterInfo final : public ChapterInfo
{
public:
    static constexpr std::int32_t MaxWave = 2;

    using ChapterInfo::ChapterInfo;

    void ResetAllWave() override
    {
        Wave = 0;
        Calls.push_back("ResetAllWave");
    }
    void ChangeCurSelectLevelId(std::int32_t levelId) override
    {
        Record().CurSelectLevelId = levelId;
        Calls.push_back("ChangeCurSelectLevelId:" + std::to_string(levelId));
    }
    void SetLevelFinish() override { Calls.push_back("SetLevelFinish"); }
    void AutoChangeCurMaxLevelId() override
    {
        ++Record().CurMaxLevelId;
        Calls.push_back("AutoChangeCurMaxLevelId");
    }
    void SetLevelCurWaveFinish() override { Calls.push_back("SetLevelCurWaveFinish"); }
    void BackKey() override { Calls.push_back("BackKey"); }
    bool IsLevelMaxWave() const override { return Wave >= MaxWave; }
    void NextWave() override
    {
        ++Wave;
        Calls.push_back("NextWave");
    }
    void PreChangeCurSelectLevelId() override { ChangeCurSelectLevelId(Record().CurSelectLevelId - 1); }
    void NextChangeCurSelectLevelId() override { ChangeCurSelectLevelId(Record().CurSelectLevelId + 1); }

    std::int32_t Wave = 0;
    std::vector<std::string> Calls;
};

// The four dungeon kinds' names, served by the stand-in (the battle's own classes are not part
// of the player library).
inline void RegisterTestChapters()
{
    for (const char* name : {"DiamondInstanceChapterInfo", "GoldInstanceChapterInfo",
                             "RelicsInstanceChapterInfo", "TraitsInstanceChapterInfo"})
        if (!ChapterInfoRegistry::IsRegistered(name))
            ChapterInfoRegistry::Register(name,
                                          [](NetChapterData& record, TableManager* tables, UserMgr* user) {
                                              return std::make_unique<TestChapterInfo>(record, tables, user);
                                          });
}

} // namespace player_test
