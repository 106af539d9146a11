#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "player/AttributionBase.h"

#include <cstdint>
#include <optional>
#include <string>

class ArtResourceTable;
class FightAttributionTable;
class TableManager;
class UserMgr;
struct NetFightAttributionData;

// One strengthened attribute (life, attack, crit, ...) that the player levels with coins: its
// levelled base value combined with every factor source, the price of the next level and whether
// it is affordable, and its unlock by the level of another strengthened attribute.
// The record is the entry inside the player record, so every change is saved with it.
class FightAttribution final : public AttributionBase
{
public:
    // The attribute this one waits for and the level it must reach.
    struct UnLockCondition
    {
        std::int32_t Id = 0;
        std::int32_t NeedLevel = 0;
    };

    // Hears the owner's factor, slot and coin events from construction on; `record` must outlive
    // the model (it lives in the player record).
    FightAttribution(UserMgr& userMgr, TableManager& tableManager, NetFightAttributionData& record);

    // Affordability flipped.
    engine::Signal<FightAttribution> OnCanCostChangeEvent;
    // Value, price, affordability or unlock changed.
    engine::Signal<FightAttribution, FightAttribution*> OnChangedEvent;

    NetFightAttributionData* _netFightAttributionData = nullptr;
    const FightAttributionTable* fightAttributionTable = nullptr;
    UserMgr* userMgr = nullptr;
    const ArtResourceTable* FightAttributionArtResourceTable = nullptr;
    double NowValue = 0.0;
    std::string NowStrValue;
    double NextCostValue = 0.0;
    std::string NextCostStrValue;
    bool IsCanCost = false;
    // Affordability flipped without a level change; cleared at creation and on level-up.
    bool SameLvRefresh = false;
    // The row's MaxLv; −1 in the table means no limit (2147483647).
    std::int32_t MaxLv = 0;
    bool IsMax = false;
    // Shown while locked: the attribute waited for and the level needed.
    std::string UnLockInfo;
    bool unlock = true;
    GameEnum::AttType AttType{};
    FightAttribution* unLockDependFightAttribution = nullptr;
    std::optional<UnLockCondition> SelfUnLockCondition;
    // The values at the last OnChangedEvent.
    double lastNowValue = 0.0;
    double lastNextCostValue = 0.0;
    bool lastIsCanCost = false;

    const FightAttributionTable* Table() const { return fightAttributionTable; }
    std::int32_t Lv() const;
    std::int32_t Id() const;
    bool UnLock() const { return unlock; }
    // Raises OnChangedEvent only when the value changes.
    void SetUnLock(bool value);

    std::string Name() const override;
    double NowFactor() const override;
    std::string NowFactorStr() const override;
    std::string ShowNowFactorStr() const override;

    // Recomputes value, price and affordability at `lv`; nothing without a row.
    void Refresh(std::int32_t lv);
    // Whether the next level is affordable now; the coin balance it is handed is not used.
    void RefreshCanCost(double coin = 0.0);
    // One level up (kept at MaxLv), then the row's task event. The caller has paid already.
    void LevelUp();
    void InitUnLockDependFightAttribution(FightAttribution* model);

    void OnFactorChange();
    void OnNormalAttributionChange(GameEnum::AttType attType);
    void OnDependFightAttributionChange(FightAttribution* model);

private:
    engine::Connection m_FactorChangeConnection;
    engine::Connection m_NormalAttributionChangeConnection;
    engine::Connection m_CoinChangeConnection;
    engine::Connection m_DependConnection;
};
