#include "screens/illustratedbook/IllustratedBookPanel.h"

#include "core/injection/Injector.h"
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
    // One connection for the list's red dots: binding them twice per list would add every
    // dot's callback twice each time.
    m_ViewItemsInitFinish = view->ViewItemsInitFinishEvent.Connect([this] { InitRedPoint(); });
}

void IllustratedBookPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    IllustratedBookPanelView* view = TypedView();
    if (view == nullptr) return;
    if (view->CloseBtn != nullptr)
        m_CloseClick = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
    m_KindSelected = view->OnKindSelectedEvent.Connect([this](GameEnum::IllustratedBookType type)
                                                       { SwitchPanelData(type); });
    m_ItemInitFinish = view->OnItemInitFinishEvent.Connect([this](const std::vector<BookItem*>& rows)
                                                           { OnItemInitFinish(rows); });
}

void IllustratedBookPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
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
    if (view == nullptr || illustratedBookMgr == nullptr) return;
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
    m_CloseClick.Disconnect();
    m_KindSelected.Disconnect();
    m_ViewItemsInitFinish.Disconnect();
    m_ItemInitFinish.Disconnect();
    CenterScaleOpenPanel::Dispose();
    illustratedBookMgr = nullptr;
}
