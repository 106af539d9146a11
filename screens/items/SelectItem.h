#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "screens/items/SelectCommonItem.h"

#include <cstdint>
#include <memory>
#include <string>

class MyText;
class UIButton;

// A selectable icon cell: the frame of SelectCommonItem with an icon from the Icon atlas
// (loaded on a later frame), a lock mark, an amount and a free mark; a tap reports the item id
// while the cell is enabled.
class SelectItem : public SelectCommonItem
{
public:
    engine::Image* lockImg = nullptr;
    MyText* itemNum = nullptr;
    UIButton* btn = nullptr;
    engine::Image* freeIcon = nullptr;
    // The id reported on a tap.
    std::int32_t itemId = 0;
    engine::Signal<SelectItem, std::int32_t> OnItemClickEvent;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show(std::int32_t iconId, std::int32_t id, bool isLock, const std::string& num, bool free);
    void ActiveIcon(bool active);
    void ActiveClick(bool active);
    void Hide();
    engine::Image* ItemIcon() const { return m_ItemIcon; }
    void OnItemClick();

    static void Register();

protected:
    void OnCreate() override;

private:
    void OnBtnClick(UIButton* button);
    void OnIconLoaded(std::shared_ptr<engine::Sprite> sprite);

    engine::Image* m_ItemIcon = nullptr;
    engine::Connection m_Click;
};
