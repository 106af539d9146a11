/*
 * Splits the spawn positions of heroes and enemies into near and far slots and lends them out one
 * at a time. Init fills four lists, GetBornData removes a slot from one of them and raises that
 * owner kind's count, and ReleaseBornData undoes both. Near and far slots share one count per
 * owner kind, so max limits the two together.
 */
#include "battle/views/GameBornCtrl.h"

#include <algorithm>

namespace
{

// With max 3 and five positions, indexes 0 to 2 become near slots 0 to 2, and indexes 3 and 4
// become far slots 0 and 1.
void Fill(const std::vector<engine::Vector2>& positions, std::int32_t max,
          std::vector<GameBornCtrl::GameBornData>& nearPos, std::vector<GameBornCtrl::GameBornData>& farPos)
{
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        const auto index = static_cast<std::int32_t>(i);
        if (index < max)
            nearPos.push_back({GameBornCtrl::PosType::Near, index, positions[i]});
        else
            farPos.push_back({GameBornCtrl::PosType::Far, index - max, positions[i]});
    }
}

} // namespace

void GameBornCtrl::Init(const std::vector<engine::Vector2>& heroPos,
                        const std::vector<engine::Vector2>& enemyPos)
{
    Fill(heroPos, max, heroNearPos, heroFarPos);
    Fill(enemyPos, max, enemyNearPos, enemyFarPos);
}

std::vector<GameBornCtrl::GameBornData>& GameBornCtrl::List(PosType posType, RoleType rt)
{
    if (rt == RoleType::Role) return posType == PosType::Near ? heroNearPos : heroFarPos;
    return posType == PosType::Near ? enemyNearPos : enemyFarPos;
}

bool GameBornCtrl::CanBorn(RoleType rt) const
{
    return Count(rt) < max;
}

// Empty when the owner kind is at max or the asked list has run out; the other list is not tried
// instead.
std::optional<GameBornCtrl::GameBornData> GameBornCtrl::GetBornData(PosType posType, RoleType rt)
{
    if (!CanBorn(rt)) return std::nullopt;
    std::vector<GameBornData>& list = List(posType, rt);
    if (list.empty()) return std::nullopt;
    const GameBornData data = list.front();
    list.erase(list.begin());
    ++Count(rt);
    return data;
}

void GameBornCtrl::ReleaseBornData(RoleType rt, const std::optional<GameBornData>& data)
{
    if (!data) return;
    std::vector<GameBornData>& list = List(data->PosType, rt);
    // Sorting by PosId after the append puts the slot back in its place, so the front taken by
    // GetBornData is again the lowest free PosId.
    list.push_back(*data);
    std::stable_sort(list.begin(), list.end(),
                     [](const GameBornData& a, const GameBornData& b) { return a.PosId < b.PosId; });
    --Count(rt);
}
