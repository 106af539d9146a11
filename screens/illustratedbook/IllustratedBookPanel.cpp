#include "screens/illustratedbook/IllustratedBookPanel.h"

#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/IllustratedBookMgr.h"
#include "screens/illustratedbook/BookItem.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideMgr.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

#include <typeinfo>

void IllustratedBookPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(illustratedBookMgr);
}

IllustratedBookPanelView* IllustratedBookPanel::TypedView() const
{
    return dynamic_cast<IllustratedBookPanelView*>(LiveView());
}

void IllustratedBookPanel::Init()
{
    CenterScaleOpenPanel::Init();
    IllustratedBookPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("IllustratedBookPanel.Init: its view is not an IllustratedBookPanelView");
        return;
    }
    m_Started =
        Injection::HasRequiredServices("IllustratedBookPanel", {{"IllustratedBookMgr", illustratedBookMgr}});
    if (!m_Started) return;
    // One connection for the list's red dots: binding them twice per list would add every
    // dot's callback twice each time.
    m_Connections.push_back(view->ViewItemsInitFinishEvent.Connect([this] { InitRedPoint(); }));
}

void IllustratedBookPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    IllustratedBookPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    std::vector<engine::Connection>& c = m_Connections;
    if (view->CloseBtn != nullptr)
        c.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    c.push_back(view->OnKindSelectedEvent.Connect([this](GameEnum::IllustratedBookType type)
                                                  { SwitchPanelData(type); }));
    c.push_back(view->OnItemInitFinishEvent.Connect([this](const std::vector<BookItem*>& rows)
                                                    { OnItemInitFinish(rows); }));
}

void IllustratedBookPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    // The screen reads nothing from its parameter, but one meant for another screen means a
    // wrong open: it closes again. A bare base parameter (an open by name) is taken as empty.
    const bool ours =
        param != nullptr && (dynamic_cast<const IllustratedBookPanelParam*>(param.get()) != nullptr ||
                             typeid(*param) == typeid(PanelParamBase));
    if (!ours)
    {
        engine::Log::Error(
            param == nullptr
                ? "IllustratedBookPanel.OpenFinish: opened without a parameter; closed"
                : "IllustratedBookPanel.OpenFinish: opened with another screen's parameter; closed");
        Close(nullptr);
        return;
    }
    IllustratedBookPanelView* view = TypedView();
    if (view == nullptr) return;
    // Already on: the toggle reports nothing, so the list is drawn here either way.
    if (view->ToggleEquip != nullptr) view->ToggleEquip->SetIsOnWithoutNotify(true);
    SwitchPanelData(GameEnum::IllustratedBookType::Equip);
}

void IllustratedBookPanel::SwitchPanelData(GameEnum::IllustratedBookType type)
{
    IllustratedBookPanelView* view = TypedView();
    if (view == nullptr) return;
    view->RefreshItemData(illustratedBookMgr->GetIllustratedBookListByType(type));
}

void IllustratedBookPanel::OnItemInitFinish(const std::vector<BookItem*>& rows)
{
    if (rows.empty() || guideMgr == nullptr) return;
    for (GuideCommandItem* item :
         rows.front()->GetGameObject()->GetComponentsInChildren<GuideCommandItem>(false))
    {
        item->IsStatic = true;
        guideMgr->AddCommand(item);
        return;
    }
}

void IllustratedBookPanel::Dispose()
{
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
