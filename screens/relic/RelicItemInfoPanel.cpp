/*
 * Fills the screen for one relic handed over in the open parameter and closes it again on the
 * close button. Init wires that button, Open copies the relic's icon, name and description into
 * the view, and Dispose drops the button's handler. Open gives up and closes when the relic or the
 * view is missing.
 */
#include "screens/relic/RelicItemInfoPanel.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/RelicItemInfo.h"
#include "screens/relic/RelicItemInfoPanelParam.h"
#include "screens/relic/RelicItemInfoPanelView.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RelicsTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

RelicItemInfoPanelView* RelicItemInfoPanel::TypedView() const
{
    // The cast gives null for a missing view and for one of another type, so callers test the
    // result.
    return dynamic_cast<RelicItemInfoPanelView*>(LiveView());
}

void RelicItemInfoPanel::Init()
{
    UIBasePanel::Init();
    RelicItemInfoPanelView* view = TypedView();
    if (view != nullptr && view->CloseBtn != nullptr)
        m_Close = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
}

void RelicItemInfoPanel::Open(Param param, engine::Action<> callBack)
{
    UIBasePanel::Open(param, std::move(callBack));
    const auto* typed = dynamic_cast<const RelicItemInfoPanelParam*>(param.get());
    const RelicItemInfo* info = typed != nullptr ? typed->Info : nullptr;
    RelicItemInfoPanelView* view = TypedView();
    // A parameter of another type has been cast to null and ends here, just like one without a
    // relic.
    if (info == nullptr || view == nullptr)
    {
        engine::Log::Failure("no relic to show; the screen closes");
        Close(nullptr);
        return;
    }
    // A relic without an art row hands the cell a null sprite; the other lines are still filled.
    if (view->relicItem != nullptr)
        view->relicItem->SetData(
            info->Id(), false, false, false,
            info->RelicItemArtResourceTable != nullptr
                ? view->GetSprite(info->RelicItemArtResourceTable->IconId, GameEnum::AtlasType::Icon)
                : nullptr);
    if (view->nameTxt != nullptr && info->Table != nullptr)
        view->nameTxt->SetText(LocalizationExtensions::GetLocalizedString(info->Table->Name));
    if (view->desTxt != nullptr) view->desTxt->SetText(info->Des);
}

void RelicItemInfoPanel::Dispose()
{
    m_Close.Disconnect();
    UIBasePanel::Dispose();
}
