/*
 * Turns experience into levels and, at the top level, into overflow boxes, and reports the changes
 * through signals. SetExpList has to run before a level can be gained, since the cap is 1 until
 * then. AddExp pays for levels first and hands the rest to AddCircleExp.
 */
#include "liveops/pass/PassLocalExpInfo.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

// The overflow experience ends at 19, since 20 would already be a box, and a paid state other than
// 1 becomes -1.
PassLocalExpInfo::PassLocalExpInfo(const NetPassExpInfo& saved)
    : curExp(std::max(saved.curExp, 0)), curLevel(std::clamp(saved.curLevel, 1, totalLV)),
      circleCurExp(std::clamp(saved.circleCurExp, 0, CircleExp - 1)),
      circleCurLv(std::clamp(saved.circleCurLv, 0, circleTotalLv)), vipState(saved.vipState == 1 ? 1 : -1)
{
}

// Levels 1 to 30 use needs 0 to 29, so 30 positive rows are enough for level 31. If row index 4 is
// zero or missing, the cap is 5.
void PassLocalExpInfo::SetExpList(std::vector<std::int32_t> needs)
{
    expList = std::move(needs);
    m_LevelCap = totalLV;
    for (std::int32_t level = 1; level < totalLV; ++level)
    {
        const std::size_t i = static_cast<std::size_t>(level - 1);
        if (i >= expList.size())
        {
            engine::Log::Failure("PassesRewardTable has " + std::to_string(expList.size()) +
                                 " rows; levelling stops at level " + std::to_string(level));
            m_LevelCap = level;
            break;
        }
        if (expList[i] <= 0)
        {
            engine::Log::Failure("PassesRewardTable row index " + std::to_string(i) + " ActivityNeed " +
                                 std::to_string(expList[i]) + " is not positive; levelling stops at level " +
                                 std::to_string(level));
            m_LevelCap = level;
            break;
        }
    }
}

void PassLocalExpInfo::AddExp(std::int32_t exp)
{
    if (exp <= 0) return;
    if (curLevel >= totalLV)
    {
        curExp = 0;
        curLevel = totalLV;
        AddCircleExp(exp);
        return;
    }
    // The sum is made in 64 bits and held at the int32 maximum, because with a cap below 31 the
    // experience keeps piling up in curExp.
    curExp = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(curExp) + exp,
                                                              std::numeric_limits<std::int32_t>::max()));
    // The index is valid because SetExpList checked the needs below the cap. With needs 10, 15 and
    // 20, a gain of 30 at level 1 ends at level 3 with 5 left.
    while (curLevel < m_LevelCap && curExp >= expList[static_cast<std::size_t>(curLevel - 1)])
    {
        curExp -= expList[static_cast<std::size_t>(curLevel - 1)];
        ++curLevel;
        OnLevelUp.Invoke(curLevel, vipState);
    }
    if (curLevel < totalLV)
    {
        OnChangeEvent.Invoke(curExp, curLevel, vipState);
        return;
    }
    OnChangeEvent.Invoke(TopLevelExp, totalLV, vipState);
    // What the last level did not need fills the boxes instead of waiting for the next gain.
    const std::int32_t rest = curExp;
    curExp = 0;
    if (rest > 0) AddCircleExp(rest);
}

void PassLocalExpInfo::AddCircleExp(std::int32_t exp)
{
    if (circleCurLv > circleTotalLv)
    {
        circleCurExp = 0;
        circleCurLv = circleTotalLv;
        return;
    }
    const std::int64_t total = static_cast<std::int64_t>(circleCurExp) + exp;
    if (total < CircleExp)
    {
        circleCurExp = static_cast<std::int32_t>(total);
        OnChangeCircleRewardEvent.Invoke(circleCurExp, circleCurLv);
        return;
    }
    // With 15 held, a gain of 50 makes 65: three boxes and 5 left over. At 50 boxes the remainder
    // is still kept while the count stays.
    const std::int64_t boxes = total / CircleExp;
    circleCurExp = static_cast<std::int32_t>(total % CircleExp);
    // More than the boxes that can be held changes nothing more.
    const std::int64_t steps = std::min<std::int64_t>(boxes, circleTotalLv + 1);
    for (std::int64_t i = 0; i < steps; ++i)
    {
        if (circleCurLv < circleTotalLv) ++circleCurLv;
        OnChangeCircleRewardEvent.Invoke(circleCurExp, circleCurLv);
    }
}

void PassLocalExpInfo::PurchaseVIP()
{
    vipState = 1;
    OnChangeVip.Invoke(1);
}

bool PassLocalExpInfo::TakeBoxReward()
{
    if (circleCurLv <= 0) return false;
    --circleCurLv;
    OnChangeCircleRewardEvent.Invoke(circleCurExp, circleCurLv);
    return true;
}

// The needs and the level cap stay, so the new season can level at once. Only OnChangeVip is
// raised, not the level or box signals.
void PassLocalExpInfo::OutTimeVIP()
{
    vipState = -1;
    curExp = 0;
    curLevel = 1;
    circleCurExp = 0;
    circleCurLv = 0;
    OnChangeVip.Invoke(-1);
}

NetPassExpInfo PassLocalExpInfo::ToNet() const
{
    return NetPassExpInfo{.curExp = curExp,
                          .curLevel = curLevel,
                          .circleCurExp = circleCurExp,
                          .circleCurLv = circleCurLv,
                          .vipState = vipState};
}
