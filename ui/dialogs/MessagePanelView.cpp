/*
 * Finds the dialog's two buttons and its text by path under the template root and writes messages
 * into the text. The panel connects its click handlers through the button fields, so Init has to
 * fill them before that.
 */
#include "ui/dialogs/MessagePanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void MessagePanelView::Register()
{
    engine::ComponentRegistry::Register<MessagePanelView>(
        "MessagePanelView", [](MessagePanelView& view, const engine::TemplateSettings& s,
                               engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void MessagePanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/ConfirmBtn", ConfirmBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/MessageTxt", MessageTxt);
}

void MessagePanelView::Refresh(const std::string& message)
{
    // A template without the text control simply drops the message.
    if (MessageTxt != nullptr) MessageTxt->SetText(message);
}
