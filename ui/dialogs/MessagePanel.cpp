/*
 * Carries the open arguments to the dialog's view and the button clicks back to the caller's
 * actions. InitFinish connects the buttons; after that InitFinish, OpenFinish and Refresh each
 * push the text through ShowMessage. Text and actions both come from m_ViewParam, and the actions
 * are looked up at the moment of the click, so they belong to the param held then.
 */
#include "ui/dialogs/MessagePanel.h"

#include "core/ActionExtentions.h"
#include "ui/dialogs/MessagePanelParam.h"
#include "ui/dialogs/MessagePanelView.h"
#include "ui/widgets/buttons/UIButton.h"

MessagePanelView* MessagePanel::TypedView() const
{
    return dynamic_cast<MessagePanelView*>(LiveView());
}

void MessagePanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    MessagePanelView* view = TypedView();
    if (view == nullptr) return;
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(
            view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); }));
    if (view->ConfirmBtn != nullptr)
        m_Connections.push_back(
            view->ConfirmBtn->OnClickNotify.Connect([this](UIButton*) { OnConfirmBtnClick(); }));
    ShowMessage();
}

void MessagePanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
    // Every open shows its own message, not the one of the first open in the run.
    ShowMessage();
}

void MessagePanel::Refresh(Param param)
{
    CenterScaleOpenPanel::Refresh(std::move(param));
    ShowMessage();
}

// Does nothing while the view or a MessagePanelParam is missing, which lets its three callers skip
// checks of their own.
void MessagePanel::ShowMessage()
{
    MessagePanelView* view = TypedView();
    const auto* param = dynamic_cast<const MessagePanelParam*>(m_ViewParam.get());
    if (view != nullptr && param != nullptr) view->Refresh(param->message);
}

void MessagePanel::OnConfirmBtnClick()
{
    // Copied first: the action may open this dialog again with other actions.
    const auto* param = dynamic_cast<const MessagePanelParam*>(m_ViewParam.get());
    const engine::Action<> onConfirm = param != nullptr ? param->OnConfirm : engine::Action<>{};
    ActionExtentions::SafeInvoke(onConfirm);
    Close(nullptr);
}

void MessagePanel::OnCloseBtnClick()
{
    const auto* param = dynamic_cast<const MessagePanelParam*>(m_ViewParam.get());
    // With no param of this type the action is empty, and the click just closes the dialog.
    const engine::Action<> onCancel = param != nullptr ? param->OnCancel : engine::Action<>{};
    ActionExtentions::SafeInvoke(onCancel);
    Close(nullptr);
}

void MessagePanel::Dispose()
{
    // The handlers capture this, so they are dropped before the base class disposes of the rest.
    m_Connections.clear();
    CenterScaleOpenPanel::Dispose();
}
