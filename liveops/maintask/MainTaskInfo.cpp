/*
 * Tracks one main task on top of a saved line it does not own: the constructor copies targets and
 * reward display data from the table rows, and Update writes progress into the line. TaskState
 * moves from 0 (open) to 1 (finished) in Update and from 1 to 2 (taken) in Take. Both raise
 * OnChangeEvent after the line has changed, so listeners read the new state. Refresh rebuilds the
 * description from the same counters.
 */
#include "liveops/maintask/MainTaskInfo.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/NumberText.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rules/GameHelperLevelNames.h"

#include <string_view>

namespace
{

// For these types the target number is turned into a level name in the description instead of
// being printed.
bool IsLevelType(std::int32_t type)
{
    using T = GameEnum::TaskType;
    return type == static_cast<std::int32_t>(T::ChallengeLevel1002) || type == 1014 || type == 1015 ||
           type == 1016;
}

// The two characters "\r\n" written in a text become a line break.
std::string ReplaceEscapedBreaks(std::string text)
{
    constexpr std::string_view escaped = "\\r\\n";
    // The search resumes one character on, just past the line break that was put in.
    for (std::size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
        text.replace(at, escaped.size(), "\n");
    return text;
}

} // namespace

MainTaskInfo::MainTaskInfo(TableManager* tableManager_, const MainTaskTable* row,
                           const MainTaskTypeTable* typeRow, NetMainTaskInfo* line)
    : Table(row), TaskTypeTable(typeRow), tableManager(tableManager_), m_Line(line)
{
    if (row != nullptr)
    {
        TotalCount = row->TargetNum;
        totalStr = std::to_string(row->TargetNum);
        RewardNum = std::to_string(row->RewardNum);
        TaskType = static_cast<GameEnum::TaskType>(row->TaskType);
        const RewardTable* reward =
            tableManager != nullptr ? tableManager->GetTableById<RewardTable>(row->RewardId) : nullptr;
        if (reward == nullptr)
            engine::Log::Failure("MainTaskTable row " + std::to_string(row->Id) + " member RewardId " +
                                 std::to_string(row->RewardId) + " has no RewardTable row");
        else
            RewardArtResourceTable = tableManager->GetTableById<ArtResourceTable>(reward->ResId);
        if (RewardArtResourceTable != nullptr) RewardIconId = std::to_string(RewardArtResourceTable->IconId);
    }
    // Types with Add set begin at 1 instead of 0. The zero test keeps progress already saved from
    // being overwritten at the next load.
    if (typeRow != nullptr && typeRow->Add && m_Line->CurCountAlways == 0.0)
    {
        m_Line->CurCountAlways = 1.0;
        m_Line->CurCount = 1.0;
    }
    Refresh();
}

bool MainTaskInfo::TaskReset() const
{
    return Table != nullptr && Table->TaskReset;
}

void MainTaskInfo::Refresh()
{
    if (TaskTypeTable == nullptr) return;
    IsSpecial = IsLevelType(TaskTypeTable->Id);
    const std::string text =
        ReplaceEscapedBreaks(LocalizationExtensions::GetLocalizedString(TaskTypeTable->Description));
    if (TaskTypeTable->DataNum == 2)
    {
        std::string count;
        // Shows the counter that decides completion: the count made while current for a TaskReset
        // task, the lifetime count for the others.
        NumberText::AppendGeneral(count, TaskReset() ? m_Line->CurCount : m_Line->CurCountAlways, 15);
        Des = LocalizationExtensions::FillPlaceholders(text, {count, totalStr});
    }
    else
    {
        const std::string target =
            IsSpecial ? GameHelper::GetMainTaskMapLevelName(tableManager, TotalCount) : totalStr;
        Des = LocalizationExtensions::FillPlaceholders(text, {target});
    }
}

void MainTaskInfo::Update(int v)
{
    if (Table == nullptr) return;
    NetMainTaskInfo& line = *m_Line;
    line.CurCountAlways += v;
    // A full TaskReset task stops here without raising an event; only its lifetime count has
    // grown.
    if (TaskReset() && line.CurCount >= TotalCount) return;
    // A TaskReset task that is not current skips this step. While current, with a target of 5, a
    // count of 3 and v = 4, it reaches 7 and is then cut to 5 and marked finished.
    if (!TaskReset() || Executing) line.CurCount += v;
    if (TaskReset())
    {
        if (line.CurCount >= TotalCount)
        {
            line.CurCount = TotalCount;
            line.TaskState = 1;
        }
    }
    else if (Table->IsSpecialId)
    {
        // Here the event's value itself must equal the target; sums do not matter. With a target
        // of 12, an event of 13 leaves the task open.
        line.TaskState = v == TotalCount ? 1 : 0;
    }
    else if (line.CurCountAlways >= TotalCount)
    {
        line.CurCount = TotalCount;
        line.TaskState = 1;
    }
    Refresh();
    OnChangeEvent.Invoke(this);
}

bool MainTaskInfo::Take()
{
    if (m_Line->TaskState != 1) return false;
    m_Line->TaskState = 2;
    OnChangeEvent.Invoke(this);
    return true;
}

engine::Action<int> MainTaskInfo::UpdateHandler() const
{
    // The manager builds this handler anew to unregister it, which relies on two handlers from the
    // same task comparing equal.
    return m_Lifetime.Bind(const_cast<MainTaskInfo*>(this), &MainTaskInfo::Update);
}
