#include "screens/traits/TraitsGearPanel.h"

#include "player/TraitInfo.h"
#include "player/UserMgr.h"
#include "screens/traits/TraitsGearPanelView.h"
#include "ui/widgets/buttons/UIButton.h"

TraitsGearPanelView* TraitsGearPanel::TypedView() const
{
    return dynamic_cast<TraitsGearPanelView*>(LiveView());
}

void TraitsGearPanel::Init()
{
    UIBasePanel::Init();
    TraitsGearPanelView* view = TypedView();
    if (view != nullptr && view->CloseBtn != nullptr)
        m_Close = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
}

void TraitsGearPanel::Open(Param param, engine::Action<> callBack)
{
    UIBasePanel::Open(std::move(param), std::move(callBack));
    ShowInfos();
}

void TraitsGearPanel::Dispose()
{
    m_Close.Disconnect();
    UIBasePanel::Dispose();
}

void TraitsGearPanel::ShowInfos()
{
    TraitsGearPanelView* view = TypedView();
    const TraitInfo* traits = _userMgr != nullptr ? _userMgr->TraitInfo() : nullptr;
    if (view != nullptr && traits != nullptr) view->ShowView(traits->GearInfos);
}
