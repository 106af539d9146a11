#pragma once

#include "engine/core/Action.h"
#include "ui/panels/PanelParamBase.h"

#include <string>

// The open arguments of the confirm dialog: its message and what confirming or cancelling runs
// (either may be empty).
class MessagePanelParam : public PanelParamBase
{
public:
    std::string message;
    engine::Action<> OnConfirm;
    engine::Action<> OnCancel;
};
