/*
 * Declares the template side of the confirm dialog: control pointers that are null until Init
 * looks them up, and the message setter.
 */
#pragma once

#include "ui/panels/UIViewBase.h"

#include <string>

class MyText;
class UIButton;

// The confirm dialog's template: "Panel/ConfirmBtn", "Panel/CloseBtn" and "Panel/MessageTxt".
class MessagePanelView : public UIViewBase
{
public:
    UIButton* ConfirmBtn = nullptr;
    UIButton* CloseBtn = nullptr;
    MyText* MessageTxt = nullptr;

    void Init() override;
    void Refresh(const std::string& message);

    static void Register();
};
