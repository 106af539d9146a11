#pragma once

#include "engine/core/Action.h"
#include "screens/items/CurEquipItem.h"

class UIButton;

// The card of an item waiting to replace a slot item: the item card with a close button that
// cancels the replacement.
class WillReplaceOtherInfoItem : public CurEquipItem
{
public:
    UIButton* CloseBtn = nullptr;
    engine::Action<> OnCloseBtnEvent;

    using CurEquipItem::SetData;
    // Level, copies, bar, icon (a null icon keeps the shown one) and quality background; the
    // bonus texts, description and quality text stay as they are.
    void SetData(std::int32_t id, std::int32_t lv, std::int32_t curCount, std::int32_t totalCount,
                 std::shared_ptr<engine::Sprite> iconSprite, std::shared_ptr<engine::Sprite> quality);

    static void Register();

protected:
    void OnCreate() override;

private:
    void OnCloseBtnClick(UIButton* button);
};
