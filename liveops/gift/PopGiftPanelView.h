#pragma once

#include "engine/core/Handle.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <map>

namespace engine
{
class GameObject;
}

class GiftItem;
class UIButton;

// The pop-up gift offer's template: the cards "Panel/GiftItem1" and "Panel/GiftItem2" (GiftItem,
// styles 1 and 2), "Panel/CloseButton" and "Panel/Button".
class PopGiftPanelView : public UIViewBase
{
public:
    GiftItem* giftItem1 = nullptr;
    GiftItem* giftItem2 = nullptr;
    UIButton* CloseBtn = nullptr;
    UIButton* SubmitBtn = nullptr;
    // Loaded previews by art resource id, kept hidden until a card shows one.
    std::map<std::int32_t, engine::Handle<engine::GameObject>> giftSpinDic;

    void Init() override;
    void Dispose() override;

    static void Register();
};
