/*
 * Runs the race-set screen: Init checks for the player and wires the close button, and Open passes
 * the player's race infos to the view. m_Started links the two, because ShowInfos uses _userMgr
 * unchecked and Open calls it only after Init has succeeded.
 */
#include "screens/traits/TraitsGearPanel.h"

#include "core/injection/RequiredServices.h"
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
    m_Started = Injection::HasRequiredServices("TraitsGearPanel", {{"UserMgr", _userMgr}});
    if (!m_Started) return;
    TraitsGearPanelView* view = TypedView();
    if (view != nullptr && view->CloseBtn != nullptr)
        m_Close = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
}

void TraitsGearPanel::Open(Param param, engine::Action<> callBack)
{
    UIBasePanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    ShowInfos();
}

void TraitsGearPanel::Dispose()
{
    m_Close.Disconnect();
    // Makes an Open after Dispose close the screen again until Init has run once more.
    m_Started = false;
    UIBasePanel::Dispose();
}

void TraitsGearPanel::ShowInfos()
{
    TraitsGearPanelView* view = TypedView();
    const TraitInfo* traits = _userMgr->TraitInfo();
    // Without a view or trait data the rows are left untouched.
    if (view != nullptr && traits != nullptr) view->ShowView(traits->GearInfos);
}
