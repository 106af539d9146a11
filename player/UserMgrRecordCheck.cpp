// The checks of the stored player record: every value that indexes, counts or identifies is
// brought within its range before the first model is made over it.
#include "player/UserMgr.h"

#include "core/save/UserMsg.h"
#include "core/helpers/NumberText.h"
#include "player/records/NetNormalAttribution.h"
#include "sdk/SdkSettings.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace
{

// Far below the top of double, so a sum of gains can never leave the finite numbers.
constexpr double MaxBalance = 1e300;

std::string NumberString(double value)
{
    std::string text;
    NumberText::AppendGeneral(text, value, 15);
    return text;
}

void CheckBalance(RecordCheck& check, const char* member, double& value)
{
    if (value >= 0.0 && value <= MaxBalance) return;
    const double safe = value > MaxBalance ? MaxBalance : 0.0;
    check.Report(member, "is " + NumberString(value) + ", outside 0 to " + NumberString(MaxBalance),
                 "it is read as " + NumberString(safe));
    value = safe;
}

void CheckCounter(RecordCheck& check, const std::string& member, std::int32_t& value, std::int32_t lowest)
{
    if (value >= lowest) return;
    check.Report(member, "is " + std::to_string(value) + ", below " + std::to_string(lowest),
                 "it is read as " + std::to_string(lowest));
    value = lowest;
}

} // namespace

void UserMgr::CheckStoredRecord(RecordCheck& check)
{
    NetUserInfo& record = *_netUserInfo;
    // The key is this player's; a record that names another player was copied in from elsewhere.
    const std::string& player = LumoFrameWork::UserMsg::Guid;
    if (record.Guid && !record.Guid->empty() && *record.Guid != player)
        check.Report("Guid",
                     "names another player (" + sdk::SdkSettings::Masked(*record.Guid) + ", this player is " +
                         sdk::SdkSettings::Masked(player) + ")",
                     "the record is read as this player's");

    CheckBalance(check, "Coins", record.Coins);
    CheckBalance(check, "Gems", record.Gems);
    CheckBalance(check, "Talent", record.Talent);
    CheckBalance(check, "Crystal", record.Crystal);
    CheckBalance(check, "RelicPoint", record.RelicPoint);
    CheckBalance(check, "Atr", record.Atr);
    CheckBalance(check, "GemsChapterKey", record.GemsChapterKey);
    CheckBalance(check, "CoinChapterKey", record.CoinChapterKey);
    CheckBalance(check, "SweepVillageKey", record.SweepVillageKey);
    CheckBalance(check, "ZhuRuKingKey", record.ZhuRuKingKey);
    CheckCounter(check, "TodayGameAdsCount", record.TodayGameAdsCount, 0);
    CheckCounter(check, "TodayCointChapterCount", record.TodayCointChapterCount, 0);
    CheckCounter(check, "HeroSystemTodayUseAd", record.HeroSystemTodayUseAd, 0);

    // Entries past the slots would count in every sum and product of the attribute.
    for (std::size_t i = 0; i < record.NormalAttributionInfos.size(); ++i)
    {
        std::vector<double>& factors = record.NormalAttributionInfos[i].Factors;
        if (factors.size() <= NetNormalAttribution::SlotCount) continue;
        check.Report("NormalAttributionInfos[" + std::to_string(i) + "].Factors",
                     "holds " + std::to_string(factors.size()) + " entries against " +
                         std::to_string(NetNormalAttribution::SlotCount) + " slots",
                     "the entries past the slots are dropped");
        factors.resize(NetNormalAttribution::SlotCount);
    }

    // A hero below level 1 would rise at once and pay its level rewards again.
    for (std::size_t i = 0; i < record.Heros.size(); ++i)
    {
        const std::string member = "Heros[" + std::to_string(i) + "]";
        CheckCounter(check, member + ".Level", record.Heros[i].Level, 1);
        CheckCounter(check, member + ".CurExp", record.Heros[i].CurExp, 0);
    }

    CheckOwnedItemRecords(check);
}
