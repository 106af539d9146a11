/*
 * Turns the trait tables into titled groups of grid items and hands them to the view in one go.
 * The first group lists the grades with their chances; each attribution row then adds a group with
 * its value at each grade. Init checks the services and tries Build, and Open tries again, since
 * the trait data may not be there the first time. Faulty table rows are logged and left out or
 * shown without an icon, so the rest of the book still appears.
 */
#include "screens/traits/TraitsBookPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "player/TraitInfo.h"
#include "player/UserMgr.h"
#include "screens/traits/TraitsBookPanelView.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "tables/rows/TraitsGradeTable.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>
#include <typeinfo>

namespace
{
// Title of the grade chances.
constexpr std::int32_t GradeTitleTextId = 10908;
} // namespace

void TraitsBookPanel::InjectMembers(Injection::Injector& injector)
{
    UIBasePanel::InjectMembers(injector);
    // Asked for only when the context has it, so Init can report a missing table manager by name.
    if (injector.GetContext().Contains(typeid(TableManager))) injector.Member(tableManager);
}

TraitsBookPanelView* TraitsBookPanel::TypedView() const
{
    return dynamic_cast<TraitsBookPanelView*>(LiveView());
}

void TraitsBookPanel::Init()
{
    UIBasePanel::Init();
    m_Started = Injection::HasRequiredServices("TraitsBookPanel",
                                               {{"UserMgr", _userMgr}, {"TableManager", tableManager}});
    if (!m_Started) return;
    TraitsBookPanelView* view = TypedView();
    if (view != nullptr && view->CloseBtn != nullptr)
        m_Close = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
    // Does nothing yet if the player has no trait data; the call in Open then makes up for it.
    Build();
}

void TraitsBookPanel::Open(Param param, engine::Action<> callBack)
{
    UIBasePanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    Build();
}

void TraitsBookPanel::Dispose()
{
    m_Close.Disconnect();
    // An Open without a new Init then closes the screen again instead of using the services.
    m_Started = false;
    UIBasePanel::Dispose();
}

// Gives the icon's number as text, which the items carry as their Name. gradeId serves the log
// line only. An empty result means no icon, and the item is still listed.
std::string TraitsBookPanel::GradeIconName(std::int32_t gradeResId, std::int32_t gradeId) const
{
    const ArtResourceTable* art = tableManager->GetTableById<ArtResourceTable>(gradeResId);
    if (art == nullptr)
    {
        engine::Log::Failure("TraitsGradeTable row " + std::to_string(gradeId) + ": ResId " +
                             std::to_string(gradeResId) +
                             " has no ArtResourceTable row; shown without its icon");
        return {};
    }
    return std::to_string(art->IconId);
}

void TraitsBookPanel::Build()
{
    // _userMgr and tableManager are used unchecked from here on, so Build may be called only after
    // m_Started has been found true.
    const TraitInfo* traits = _userMgr->TraitInfo();
    if (m_Built || traits == nullptr) return;
    // Set only once there is trait data, so an early call leaves the next one free to try again,
    // while later opens keep the finished list.
    m_Built = true;
    title2ItemModels.clear();

    auto gradeTitle = std::make_shared<RelicGridAdapter::RelicTitleModel>();
    gradeTitle->TileName = LocalizationExtensions::GetLocalizedString(GradeTitleTextId);
    std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>> grades;
    for (const TraitsGradeTable* grade : traits->GradeTables)
    {
        if (grade == nullptr) continue;
        auto item = std::make_shared<RelicGridAdapter::RelicItemModel>();
        item->id = grade->Id;
        // The table holds a fraction: 0.25 is multiplied to 25 and the percent sign added.
        item->Des = GameHelper::ToString(grade->GradeProbabilityPercent * 100.0f) + "%";
        item->Name = GradeIconName(grade->ResId, grade->Id);
        grades.push_back(std::move(item));
    }
    // Added before the attribution rows, which puts the grade chances at the top of the book.
    title2ItemModels.emplace_back(std::move(gradeTitle), std::move(grades));

    for (const TraitsAttributionTable* row : traits->Tables)
    {
        if (row == nullptr) continue;
        auto title = std::make_shared<RelicGridAdapter::RelicTitleModel>();
        title->TileName = LocalizationExtensions::GetLocalizedString(row->Title);
        // Fetched once per row, as the same text is filled anew for each grade below.
        const std::string format = LocalizationExtensions::GetLocalizedString(row->Description);
        std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>> items;
        for (std::size_t j = 0; j < row->Grade.size(); ++j)
        {
            // Grade and AttributionValuePercent are read side by side.
            if (j >= row->AttributionValuePercent.size())
            {
                engine::Log::Failure("TraitsAttributionTable row " + std::to_string(row->Id) +
                                     ": AttributionValuePercent has " +
                                     std::to_string(row->AttributionValuePercent.size()) +
                                     " entries, Grade " + std::to_string(row->Grade.size()) +
                                     "; the extra grades are left out");
                // Later indexes have no value either, so the row ends here. With three grades and
                // two values, the first two become items and the third is logged.
                break;
            }
            const TraitsGradeTable* grade = nullptr;
            // Row->Grade holds grade ids, not positions, so the grade is searched by Id and the
            // first match counts.
            for (const TraitsGradeTable* candidate : traits->GradeTables)
                if (candidate != nullptr && candidate->Id == row->Grade[j])
                {
                    grade = candidate;
                    break;
                }
            if (grade == nullptr)
            {
                engine::Log::Failure("TraitsAttributionTable row " + std::to_string(row->Id) + ": Grade " +
                                     std::to_string(row->Grade[j]) +
                                     " has no TraitsGradeTable row; left out");
                // Skips this grade only; j still moves both lists on together, so the following
                // grades keep their own values.
                continue;
            }
            auto item = std::make_shared<RelicGridAdapter::RelicItemModel>();
            // The attribution row's id, so all items of this group share it; in the first group it
            // is the grade's id.
            item->id = row->Id;
            // The fraction becomes a percentage before it goes into the text: 0.05 is filled in as
            // 5.
            item->Des = LocalizationExtensions::FillPlaceholders(
                format, {GameHelper::ToString(row->AttributionValuePercent[j] * 100.0f)});
            item->Name = GradeIconName(grade->ResId, grade->Id);
            items.push_back(std::move(item));
        }
        // Added even when no grade was usable, so the row's title still appears with nothing under
        // it.
        title2ItemModels.emplace_back(std::move(title), std::move(items));
    }
    // Called after the last group is in, so the view gets the complete list at once.
    if (TraitsBookPanelView* view = TypedView()) view->RefreshViews(title2ItemModels);
}
