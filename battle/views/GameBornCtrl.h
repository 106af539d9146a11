#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

// The battle's spawn-slot allocator: per side up to `max` near positions and further far ones,
// handed out lowest id first and given back. Its owner kinds are used by the health bars.
class GameBornCtrl
{
public:
    enum class RoleType : std::int32_t
    {
        Role = 0,
        Monster = 1,
    };
    enum class PosType : std::int32_t
    {
        Near = 0,
        Far = 1,
    };
    struct GameBornData
    {
        GameBornCtrl::PosType PosType = GameBornCtrl::PosType::Near;
        // Index within its list kind.
        std::int32_t PosId = 0;
        engine::Vector2 Pos{};
    };

    GameBornCtrl() = default;

    // The first `max` positions of each side are near (ids from 0), the rest far (ids from 0).
    void Init(const std::vector<engine::Vector2>& heroPos, const std::vector<engine::Vector2>& enemyPos);
    // The side has handed out fewer than `max` positions.
    bool CanBorn(RoleType rt) const;
    // The lowest free position of the kind; none when the side is full or the kind has none free.
    std::optional<GameBornData> GetBornData(PosType posType, RoleType rt);
    // Gives the position back to its side; none gives nothing back.
    void ReleaseBornData(RoleType rt, const std::optional<GameBornData>& data);

    std::int32_t CurRoleCount() const { return curRoleCount; }

    std::int32_t max = 5;

private:
    std::vector<GameBornData>& List(PosType posType, RoleType rt);
    std::int32_t& Count(RoleType rt) { return rt == RoleType::Role ? curRoleCount : curMonsterCount; }
    std::int32_t Count(RoleType rt) const { return rt == RoleType::Role ? curRoleCount : curMonsterCount; }

    std::vector<GameBornData> heroNearPos;
    std::vector<GameBornData> heroFarPos;
    std::vector<GameBornData> enemyNearPos;
    std::vector<GameBornData> enemyFarPos;
    std::int32_t curRoleCount = 0;
    std::int32_t curMonsterCount = 0;
};
