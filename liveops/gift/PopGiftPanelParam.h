#pragma once

#include "ui/panels/PanelParamBase.h"

#include <cstdint>

// Opens the pop-up gift offer on one pack of the page Gift.
class PopGiftPanelParam : public PanelParamBase
{
public:
    PopGiftPanelParam() = default;
    explicit PopGiftPanelParam(std::int32_t id) : giftId(id) {}

    std::int32_t giftId = -1;
};
