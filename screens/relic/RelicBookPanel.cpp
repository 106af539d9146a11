/*
 * Turns the player's relic groups into title and item models and hands them to the view as one
 * map. Init wires the handlers and builds the first map; after that a relic change rebuilds it in
 * RefreshRelicInfos, and a tap on a title edits one entry in OnTitleClick. Both end in ShowModels.
 * m_Started links Init to Open: it stays false when the view or the player is missing, and Open
 * then closes the screen.
 */
#include "screens/relic/RelicBookPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/injection/RequiredServices.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicBookPanelView.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsTable.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

RelicBookPanelView* RelicBookPanel::TypedView() const
{
    // Null when there is no live view or it is of another type, so callers test the result.
    return dynamic_cast<RelicBookPanelView*>(LiveView());
}

void RelicBookPanel::Init()
{
    UIBasePanel::Init();
    title2ItemModels.clear();
    RelicBookPanelView* view = TypedView();
    if (view == nullptr) return;
    m_Started = Injection::HasRequiredServices("RelicBookPanel", {{"UserMgr", _userMgr}});
    if (!m_Started) return;
    m_Connections.push_back(view->OnItemClickEvent.Connect([this](int id) { OnTitleClick(id); }));
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    m_Connections.push_back(_userMgr->OnRelicInfosChangeEvent.Connect([this] { RefreshRelicInfos(); }));
    RefreshRelicInfos();
}

void RelicBookPanel::Open(Param param, engine::Action<> callBack)
{
    UIBasePanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

void RelicBookPanel::Dispose()
{
    // The handlers capture this, so they go before the base tears the panel down.
    m_Connections.clear();
    m_Started = false;
    UIBasePanel::Dispose();
}

std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>>
RelicBookPanel::ItemModels(const RelicInfo& group) const
{
    std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>> items;
    for (const auto& relic : group.RelicItemInfos)
    {
        // A relic without a table row has no name or wording to show, so it is left out.
        if (relic == nullptr || relic->Table == nullptr) continue;
        auto model = std::make_shared<RelicGridAdapter::RelicItemModel>();
        model->id = relic->Id();
        // The book shows each effect's wording, not a level's value.
        model->Des = LocalizationExtensions::FillPlaceholders(
            LocalizationExtensions::GetLocalizedString(relic->Table->EquipEffectDescription), {"0"});
        model->Name = LocalizationExtensions::GetLocalizedString(relic->Table->Name);
        // The icon id travels as text, 305 as "305"; without an art row Icon keeps its default.
        if (relic->RelicItemArtResourceTable != nullptr)
            model->Icon = std::to_string(relic->RelicItemArtResourceTable->IconId);
        items.push_back(std::move(model));
    }
    return items;
}

// Uses _userMgr without a test, so it relies on Init having found the player.
void RelicBookPanel::RefreshRelicInfos()
{
    title2ItemModels.clear();
    for (const auto& group : _userMgr->AllRelicInfos)
    {
        if (group == nullptr) continue;
        auto title = std::make_shared<RelicGridAdapter::RelicTitleModel>();
        title->id = group->Id();
        title->IsExpand = true;
        if (group->RaceTypeTable != nullptr)
            title->TileName = LocalizationExtensions::GetLocalizedString(group->RaceTypeTable->Decription);
        if (group->RelicsRaceArtResourceTable != nullptr)
            title->Icon = std::to_string(group->RelicsRaceArtResourceTable->IconId);
        title2ItemModels.emplace_back(std::move(title), ItemModels(*group));
    }
    ShowModels();
}

void RelicBookPanel::OnTitleClick(int id)
{
    for (auto& [title, items] : title2ItemModels)
    {
        if (title->id != id) continue;
        if (title->IsExpand)
        {
            title->IsExpand = false;
            // Folding drops the items but keeps the title: a group of 5 relics goes from 6 rows to
            // 1, and the title can be tapped again.
            items.clear();
        }
        else
        {
            title->IsExpand = true;
            items.clear();
            // The items were dropped on folding, so they are built anew from the player's current
            // relics.
            for (const auto& group : _userMgr->AllRelicInfos)
                if (group != nullptr && group->Id() == id) items = ItemModels(*group);
        }
        ShowModels();
        return;
    }
}

void RelicBookPanel::ShowModels()
{
    // The view gets a copy of the map. The models are shared with it but the item vectors are not,
    // so a fold reaches the list only through this call.
    if (RelicBookPanelView* view = TypedView()) view->RefreshViews(title2ItemModels);
}
