#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "player/AttributionBase.h"

#include <cstdint>
#include <string>

class ArtResourceTable;
class FightAttributionTable;
class NormalAttributionTable;
class TableManager;
class UserMgr;
struct NetNormalAttribution;

// The factor slots of one attribute, the bonuses that heroes, the illustrated book and the
// blessings write. A factor attribute has its NormalAttributionTable row; a strengthened one has
// only its FightAttributionTable row (MainTable). The record lives in the player record.
class NormalAttribution final : public AttributionBase
{
public:
    // `record` must outlive the model (it lives in the player record).
    NormalAttribution(UserMgr& userMgr, TableManager& tableManager, NetNormalAttribution& record);

    // A slot value moved.
    engine::Signal<NormalAttribution, NormalAttribution*> OnChangedEvent;

    NetNormalAttribution* _netNormalAttribution = nullptr;
    UserMgr* userMgr = nullptr;
    const NormalAttributionTable* Table = nullptr;
    // The strengthened row of the same id, looked up only when there is no normal row.
    const FightAttributionTable* MainTable = nullptr;
    const ArtResourceTable* NormalAttrArtResourceTable = nullptr;
    // 0 when neither table has a row of the record's attribute.
    GameEnum::AttType AttType{};

    // All slots combined by the row's combination type (1 for "additive plus one" with no bonus).
    double Factor() const;
    // Writes one slot; raises OnChangedEvent when the value moved.
    void Change(GameEnum::OtherSystemFactor systemEnum, double factor);

    std::string Name() const override;
    // The Factor without the "plus one" of type 2.
    double NowFactor() const override;
    std::string NowFactorStr() const override;
    std::string ShowNowFactorStr() const override;

private:
    // The row's combination type (Table, else MainTable); −1 without a row.
    std::int32_t CalculationType() const;
    std::int32_t ShowDataType() const;
};
