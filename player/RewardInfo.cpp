/*
 * Resolves a reward id to its table row and fills one display line from it, with further lookups
 * for the icon, the text and the quality frame. The row list is shared by all lines: the
 * constructor loads it from the manager while it is empty, and a release hook empties it again. A
 * line also keeps its own raw row pointer in Table, which the hook does not reset.
 */
#include "player/RewardInfo.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/TableRowsRelease.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rules/GameHelperQuality.h"
#include "tables/rules/GameHelperTables.h"

std::vector<const RewardTable*> RewardInfo::allTables;

namespace
{
// The rows are freed with their manager; a later world's lines must not read them.
[[maybe_unused]] const bool s_DropsFreedRows = []
{
    AddTableRowsReleasedHook([] { RewardInfo::allTables.clear(); });
    return true;
}();
} // namespace

RewardInfo::RewardInfo(std::int32_t itemId, TableManager* tableManager)
{
    // An empty list is tried again by the next line built, so a null manager or a failed load here
    // is not final.
    if (allTables.empty() && tableManager != nullptr)
        if (TableRows<RewardTable> rows = tableManager->GetTables<RewardTable>())
            allTables = *std::move(rows);

    // A match on the row's Id wins over a match on ItemId, which is searched only when no Id fits.
    Table = GameHelper::FindTable(allTables, itemId);
    if (Table == nullptr)
        for (const RewardTable* row : allTables)
            if (row != nullptr && row->ItemId == itemId)
            {
                Table = row;
                break;
            }
    if (Table == nullptr) return;

    RewardId = Table->Id;
    const ArtResourceTable* art =
        tableManager != nullptr ? tableManager->GetTableById<ArtResourceTable>(Table->ResId) : nullptr;
    // A missing art row leaves Icon empty and is logged, but the rest of the line is still filled.
    if (art != nullptr)
        Icon = std::to_string(art->IconId);
    else
        engine::Log::Error("美术资源表找不到 id：" + std::to_string(Table->ResId));
    Des = LocalizationExtensions::GetLocalizedString(Table->Description);
    Count = 1.0;
    QualityType = GameEnum::QualityType::None;
    RewardType = static_cast<GameEnum::RewardType>(Table->Type);

    const bool isItem = RewardType == GameEnum::RewardType::Partner ||
                        RewardType == GameEnum::RewardType::Skill ||
                        RewardType == GameEnum::RewardType::Equipment;
    // Other reward types keep quality None and an empty QualityIcon.
    if (!isItem) return;
    QualityType = GameHelper::GetQuality(Table->ItemId);
    if (QualityType == GameEnum::QualityType::None) return;
    QualityIcon = GameHelper::GetQualityIconStr(Table->ItemId);
    // Equipment frames are the second set of quality frames.
    if (RewardType == GameEnum::RewardType::Equipment) QualityIcon += "2";
}
