/*
 * Turns reward ids into changes of the player's balances, items, heroes and mining props, and
 * answers what is owned and what can be paid. An id is resolved through its RewardTable row to a
 * type; BalanceField then finds the stored number, Change applies the amount and RaiseBalanceEvent
 * tells the listeners. Cost takes the same path with a negative amount after CanCost has agreed,
 * and also lowers the shown coin and gem counts, which are kept apart from the stored ones. The
 * gem shop at the end pays out through AddReward as well.
 */
#include "player/UserMgr.h"

#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "player/IDiggerMgr.h"
#include "player/RewardInfo.h"
#include "player/ShopGemInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/DiamondTable.h"
#include "tables/rows/RewardTable.h"

#include <cmath>
#include <utility>

namespace
{

bool IsMiningType(GameEnum::RewardType type)
{
    // A range test, so the mining types must stay next to each other in the enum with MineStone
    // lowest and Bomb highest.
    return type >= GameEnum::RewardType::MineStone && type <= GameEnum::RewardType::Bomb;
}

} // namespace

const RewardTable* UserMgr::FindRewardTable(std::int32_t rewardId) const
{
    for (const RewardTable* row : allRewardTables)
        if (row != nullptr && row->Id == rewardId) return row;
    return nullptr;
}

std::int32_t UserMgr::GetRewardType(std::int32_t rewardId) const
{
    const RewardTable* row = FindRewardTable(rewardId);
    // An id without a row gives 0 instead of an error, and callers cast that straight to
    // RewardType.
    return row != nullptr ? row->Type : 0;
}

// The one mapping from type to stored number, shared by reading, paying and adding. The pointer
// leads into the live record, so a write through it changes the balance directly and it must not
// outlive _netUserInfo. Null means either no record or a type that is not a plain balance.
double* UserMgr::BalanceField(GameEnum::RewardType type) const
{
    if (!_netUserInfo) return nullptr;
    NetUserInfo& record = *_netUserInfo;
    switch (type)
    {
    case GameEnum::RewardType::Coin:
        return &record.Coins;
    case GameEnum::RewardType::Talent:
        return &record.Talent;
    case GameEnum::RewardType::Crystal:
        return &record.Crystal;
    case GameEnum::RewardType::RelicPoint:
        return &record.RelicPoint;
    case GameEnum::RewardType::Atr:
        return &record.Atr;
    case GameEnum::RewardType::Gems:
        return &record.Gems;
    case GameEnum::RewardType::GemsChapterKey:
        return &record.GemsChapterKey;
    case GameEnum::RewardType::CoinChapterKey:
        return &record.CoinChapterKey;
    case GameEnum::RewardType::SweepVillageKey:
        return &record.SweepVillageKey;
    case GameEnum::RewardType::ZhuRuKingKey:
        return &record.ZhuRuKingKey;
    default:
        return nullptr;
    }
}

// Covers the same types as BalanceField; a balance type added there but not here would change
// without telling anyone.
void UserMgr::RaiseBalanceEvent(GameEnum::RewardType type, double value)
{
    switch (type)
    {
    case GameEnum::RewardType::Coin:
        OnCoinChangeEvent.Invoke(value);
        break;
    case GameEnum::RewardType::Talent:
        OnTalentsChangeEvent.Invoke(value);
        break;
    case GameEnum::RewardType::Crystal:
        OnCrystalChangeEvent.Invoke(value);
        break;
    case GameEnum::RewardType::RelicPoint:
        OnRelicPointChangeEvent.Invoke(value);
        break;
    case GameEnum::RewardType::Atr:
        OnAtrChangeEvent.Invoke(value);
        break;
    case GameEnum::RewardType::Gems:
        OnGemsChangeEvent.Invoke(value);
        break;
    case GameEnum::RewardType::GemsChapterKey:
        // The key types go through their own handlers, which store the value once more and also
        // raise the chapter event.
        OnGemsChapterKeyChange(value);
        break;
    case GameEnum::RewardType::CoinChapterKey:
        OnCoinChapterKeyChange(value);
        break;
    case GameEnum::RewardType::SweepVillageKey:
        OnSweepVillageKeyChange(value);
        break;
    case GameEnum::RewardType::ZhuRuKingKey:
        OnZhuRuKingKeyChange(value);
        break;
    default:
        break;
    }
}

double UserMgr::GetRewardCount(std::int32_t rewardId) const
{
    const auto type = static_cast<GameEnum::RewardType>(GetRewardType(rewardId));
    // Plain balances are answered from the record; only when there is no such field are the mining
    // counts asked.
    if (const double* field = BalanceField(type)) return *field;
    if (!IsMiningType(type) || diggerMgr == nullptr) return 0.0;
    switch (type)
    {
    case GameEnum::RewardType::MineStone:
        return diggerMgr->stone();
    case GameEnum::RewardType::MineShovel:
        return diggerMgr->hoe();
    case GameEnum::RewardType::Drill:
        return diggerMgr->drill();
    default:
        // The range test above has already let only mining types through, so what is left here is
        // read as bombs.
        return diggerMgr->bomb();
    }
}

// The sign of the cost does not matter: 50 and -50 ask the same question. Paying the exact balance
// is allowed, as 100 - 100 leaves 0. Types that are neither a balance nor a mining prop cannot be
// paid with.
bool UserMgr::CanCost(std::int32_t rewardId, double cost) const
{
    const double c = std::fabs(cost);
    // Rejected before the mining branch, where converting a NaN to an integer would be undefined.
    if (std::isnan(c)) return false;
    const auto type = static_cast<GameEnum::RewardType>(GetRewardType(rewardId));
    if (const double* field = BalanceField(type)) return *field - c >= 0.0;
    if (IsMiningType(type) && diggerMgr != nullptr)
    {
        // The mining counts are whole; a cost beyond the int range can never be paid.
        if (c > 2147483647.0) return false;
        // The digger manager is asked with a negative amount, the form a payment takes.
        return diggerMgr->CanCost(rewardId, -static_cast<std::int32_t>(c));
    }
    return false;
}

// Applies a signed amount and reports whether the field was written; the callback runs only after
// a write, so listeners see the new value. A limit of 0 means no cap and the limit applies to
// gains only: 90 + 20 with limit 100 gives 100. A payment is never made in part: 90 - 95 is
// refused and leaves 90.
bool UserMgr::Change(double& field, double amount, const std::function<void(double)>& callback, double limit)
{
    double value = 0.0;
    if (amount > 0.0)
    {
        value = field + amount;
        if (limit != 0.0 && limit < value) value = limit;
    }
    else if (amount < 0.0)
    {
        value = field + amount;
        if (value < 0.0) return false;
    }
    else
    {
        // 0 (and a NaN, which is no amount at all) changes nothing.
        return false;
    }
    field = value;
    if (callback) callback(value);
    return true;
}

// Positive counts are gains and negative ones payments. dispatchEvent matters only for partners,
// skills and equipment; a balance raises its event whenever Change writes it.
void UserMgr::AddReward(std::int32_t rewardId, double count, bool dispatchEvent)
{
    if (!_netUserInfo) return;
    const auto type = static_cast<GameEnum::RewardType>(GetRewardType(rewardId));
    const auto raise = [this, type](double value) { RaiseBalanceEvent(type, value); };
    switch (type)
    {
    case GameEnum::RewardType::Coin:
    {
        // Gains carry the coin bonus; payments are exact.
        const double gain = count > 0.0 ? count * GetAllFactors(GameEnum::AttType::AddCoin, -1) : count;
        Change(_netUserInfo->Coins, gain, raise, 0.0);
        break;
    }
    case GameEnum::RewardType::Talent:
    case GameEnum::RewardType::Crystal:
    case GameEnum::RewardType::RelicPoint:
    case GameEnum::RewardType::Gems:
    case GameEnum::RewardType::GemsChapterKey:
    case GameEnum::RewardType::CoinChapterKey:
    case GameEnum::RewardType::SweepVillageKey:
    case GameEnum::RewardType::ZhuRuKingKey:
        // The dereference relies on the record check at the top and on BalanceField knowing each
        // type listed here.
        Change(*BalanceField(type), count, raise, 0.0);
        break;
    case GameEnum::RewardType::Atr:
        Change(_netUserInfo->Atr, count, raise, 0.0);
        // Has to follow Change, since the red point compares the stored Atr with the reroll price.
        RefreshTraitRedPoint();
        break;
    case GameEnum::RewardType::Partner:
    case GameEnum::RewardType::Skill:
    case GameEnum::RewardType::Equipment:
        AddItemReward(type, rewardId, count, dispatchEvent);
        break;
    case GameEnum::RewardType::Hero:
        // The hero is named by the row's ItemId, not by the reward id, and the count is not used.
        if (const RewardTable* row = FindRewardTable(rewardId)) UnLockHero(row->ItemId);
        break;
    case GameEnum::RewardType::MineStone:
    case GameEnum::RewardType::MineShovel:
    case GameEnum::RewardType::Drill:
    case GameEnum::RewardType::Bomb:
        // The type is cast straight to DiggerPropType, so both enums must keep matching values for
        // the mining props.
        if (diggerMgr != nullptr) diggerMgr->AddReward(static_cast<DiggerPropType>(type), count);
        break;
    case GameEnum::RewardType::SkipAllAd:
        _netUserInfo->SkipAllAd = true;
        OnSkipAllAdEvent.Invoke();
        break;
    default:
        break;
    }
}

void UserMgr::AddReward(const std::vector<RewardInfo>* infos)
{
    if (infos == nullptr || infos->empty()) return;
    bool partner = false;
    bool skill = false;
    bool equipment = false;
    for (const RewardInfo& info : *infos)
    {
        const auto type = static_cast<GameEnum::RewardType>(GetRewardType(info.RewardId));
        partner = partner || type == GameEnum::RewardType::Partner;
        skill = skill || type == GameEnum::RewardType::Skill;
        equipment = equipment || type == GameEnum::RewardType::Equipment;
        // Passing false leaves the list events to the end, so ten skills in one batch raise the
        // skill event below once. Balance events still come per entry.
        AddReward(info.RewardId, info.Count, false);
    }
    if (partner) OnPartnerInfosChangeEvent.Invoke();
    if (skill) OnSkillInfosChangeEvent.Invoke();
    if (equipment) OnEquipmentInfosChangeEvent.Invoke();
    if (partner || skill || equipment) OnFactorChangeEvent.Invoke();
}

void UserMgr::Cost(std::int32_t rewardId, double count)
{
    const double c = std::fabs(count);
    // Checked first because AddReward returns nothing: without this, a refused payment would still
    // lower the shown counts below.
    if (!CanCost(rewardId, c)) return;
    AddReward(rewardId, -c, true);
    const auto type = static_cast<GameEnum::RewardType>(GetRewardType(rewardId));
    if (type == GameEnum::RewardType::Gems)
    {
        // The shown count may lag behind the real balance, so it is held at 0: showing 30 and
        // paying 50 gives 0, not -20.
        const double shown = showGems - c;
        SetShowGems(shown <= 0.0 ? 0.0 : shown);
    }
    else if (type == GameEnum::RewardType::Coin)
    {
        const double shown = showCoin - c;
        SetShowCoin(shown <= 0.0 ? 0.0 : shown);
    }
}

// ---- balances ----

namespace
{

// Lets the getters answer 0 before a record exists, so their callers need no check of their own.
double Read(const NetUserInfo* record, double NetUserInfo::*field)
{
    return record != nullptr ? record->*field : 0.0;
}

} // namespace

double UserMgr::Coin() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::Coins);
}
double UserMgr::Gems() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::Gems);
}
double UserMgr::Talent() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::Talent);
}
double UserMgr::Crystal() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::Crystal);
}
double UserMgr::RelicPoint() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::RelicPoint);
}
double UserMgr::Atr() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::Atr);
}
double UserMgr::GemsChapterKey() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::GemsChapterKey);
}
double UserMgr::CoinChapterKey() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::CoinChapterKey);
}
double UserMgr::SweepVillageKey() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::SweepVillageKey);
}
double UserMgr::ZhuRuKingKey() const
{
    return Read(_netUserInfo.get(), &NetUserInfo::ZhuRuKingKey);
}

// Stores the value as given, with no bonus, cap or sign check, and raises the event even when
// nothing changed. The other balance setters below work the same way.
void UserMgr::SetCoin(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->Coins = value;
    OnCoinChangeEvent.Invoke(value);
}

void UserMgr::SetGems(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->Gems = value;
    OnGemsChangeEvent.Invoke(value);
}

void UserMgr::SetTalent(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->Talent = value;
    OnTalentsChangeEvent.Invoke(value);
}

void UserMgr::SetCrystal(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->Crystal = value;
    OnCrystalChangeEvent.Invoke(value);
}

void UserMgr::SetRelicPoint(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->RelicPoint = value;
    OnRelicPointChangeEvent.Invoke(value);
}

void UserMgr::SetAtr(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->Atr = value;
    OnAtrChangeEvent.Invoke(value);
}

// Raises only the key's own event; OnGemsChapterKeyChange adds the chapter event on top.
void UserMgr::SetGemsChapterKey(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->GemsChapterKey = value;
    OnGemsChapterKeyChangeEvent.Invoke(value);
}

void UserMgr::SetCoinChapterKey(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->CoinChapterKey = value;
    OnCoinChapterKeyChangeEvent.Invoke(value);
}

void UserMgr::SetSweepVillageKey(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->SweepVillageKey = value;
    OnSweepVillageKeyChangeEvent.Invoke(value);
}

void UserMgr::SetZhuRuKingKey(double value)
{
    if (!_netUserInfo) return;
    _netUserInfo->ZhuRuKingKey = value;
    OnZhuRuKingKeyChangeEvent.Invoke(value);
}

// Needs no player record, because the shown amount lives in UserMgr and not in the stored data.
void UserMgr::SetShowCoin(double value)
{
    showCoin = value;
    OnShowCoinChangeEvent.Invoke(value);
}

void UserMgr::SetShowGems(double value)
{
    showGems = value;
    OnShowGemsChangeEvent.Invoke(value);
}

// Reached from AddReward through RaiseBalanceEvent. Change has already stored this value, so the
// setter writes the same number again and serves here to raise the key event.
void UserMgr::OnGemsChapterKeyChange(double value)
{
    SetGemsChapterKey(value);
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::OnCoinChapterKeyChange(double value)
{
    SetCoinChapterKey(value);
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::OnSweepVillageKeyChange(double value)
{
    SetSweepVillageKey(value);
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::OnZhuRuKingKeyChange(double value)
{
    SetZhuRuKingKey(value);
    OnChapterInfoChangeEvent.Invoke();
}

// ---- the gem shop ----

void UserMgr::InitShopGemInfos()
{
    // Destroys the old entries, so pointers handed out by GetShopGemInfo end with each new call.
    m_ShopGemInfos.clear();
    if (_tableManager == nullptr) return;
    const TableRows<DiamondTable> rows = _tableManager->GetTables<DiamondTable>();
    if (!rows)
    {
        engine::Log::Error("UserMgr.InitShopGemInfos: DiamondTable could not be read; the gem shop is empty");
        return;
    }
    for (const DiamondTable* row : *rows)
        if (row != nullptr) m_ShopGemInfos.push_back(std::make_unique<ShopGemInfo>(row));
}

ShopGemInfo* UserMgr::GetShopGemInfo(std::int32_t id) const
{
    for (const auto& entry : m_ShopGemInfos)
        if (entry->Id() == id) return entry.get();
    return nullptr;
}

bool UserMgr::BuyShopGem(ShopGemInfo* entry)
{
    if (entry == nullptr) return false;
    if (entry->Table == nullptr)
    {
        engine::Log::Error("UserMgr.BuyShopGem: a gem-shop entry without its DiamondTable row");
        return false;
    }
    const DiamondTable& row = *entry->Table;
    // Base and extra amount are granted as one reward: 60 and 6 arrive as a single gain of 66.
    // Nothing is charged here.
    AddReward(row.RewardId, static_cast<double>(row.RewardNum) + static_cast<double>(row.AddRewardNum), true);
    return true;
}

bool UserMgr::BuyShopGem(std::int32_t id)
{
    // An unknown id becomes a null entry, which the other overload answers with false.
    return BuyShopGem(GetShopGemInfo(id));
}
