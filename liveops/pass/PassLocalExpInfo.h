#pragma once

#include "engine/core/Signal.h"
#include "liveops/pass/NetPassExpInfo.h"

#include <cstdint>
#include <vector>

// The pass level state in memory: experience fills levels 1 to 31, then overflow boxes (20
// experience a box, at most 50 held).
class PassLocalExpInfo
{
public:
    static constexpr std::int32_t totalLV = 31;
    static constexpr std::int32_t circleTotalLv = 50;
    static constexpr std::int32_t CircleExp = 20;
    // The level event's experience once the top level is reached.
    static constexpr std::int32_t TopLevelExp = -999;

    PassLocalExpInfo() = default;
    // The saved fields, brought into their ranges.
    explicit PassLocalExpInfo(const NetPassExpInfo& saved);

    // The need of every level from 1 on (PassesRewardTable ActivityNeed in table order). A need
    // that is not positive, or a missing one, stops levelling at its level (logged).
    void SetExpList(std::vector<std::int32_t> needs);
    // Counts level by level with each level's own need; what is left over at the top level
    // goes on into the overflow boxes.
    void AddExp(std::int32_t exp);
    void PurchaseVIP();
    // Takes one overflow box: false when none is held.
    bool TakeBoxReward();
    // The season is over: back to level 1 without the paid track.
    void OutTimeVIP();

    std::int32_t GetVIPState() const { return vipState; }
    std::int32_t GetCurLev() const { return curLevel; }
    std::int32_t GetCurExp() const { return curExp; }
    // The highest level the needs allow.
    std::int32_t LevelCap() const { return m_LevelCap; }
    NetPassExpInfo ToNet() const;

    std::int32_t curExp = 0;
    std::int32_t curLevel = 1;
    std::int32_t circleCurExp = 0;
    std::int32_t circleCurLv = 0;
    std::int32_t vipState = -1;
    std::vector<std::int32_t> expList;

    engine::Signal<PassLocalExpInfo, std::int32_t> OnChangeVip;
    // (level, vipState), once per level gained, with that level.
    engine::Signal<PassLocalExpInfo, std::int32_t, std::int32_t> OnLevelUp;
    // (exp, level, vipState); exp is TopLevelExp at the top level.
    engine::Signal<PassLocalExpInfo, std::int32_t, std::int32_t, std::int32_t> OnChangeEvent;
    // (circle experience, boxes held).
    engine::Signal<PassLocalExpInfo, std::int32_t, std::int32_t> OnChangeCircleRewardEvent;

private:
    void AddCircleExp(std::int32_t exp);

    std::int32_t m_LevelCap = 1;
};
