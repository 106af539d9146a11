#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"

#include <vector>

namespace engine
{
class ScrollRect;
class Transform;
} // namespace engine

class BookItem;
class IllustratedBookInfo;
class MyToggle;
class UIButton;

// The illustrated book's template: "Panel/ButtonClose", the kind toggles under
// "Panel/ToggleGroup", the list "Panel/Node_Scroll" and the entry row m_Item (a template
// reference) that rows are copied from under m_ParentTrans.
class IllustratedBookPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    MyToggle* ToggleEquip = nullptr;
    MyToggle* TogggleSkill = nullptr;
    MyToggle* ToggglePartner = nullptr;
    engine::ScrollRect* Scroll = nullptr;
    // Template references.
    BookItem* m_Item = nullptr;
    engine::Transform* m_ParentTrans = nullptr;
    // The rows made so far (shown or hidden).
    std::vector<BookItem*> m_ItemList;

    engine::Signal<IllustratedBookPanelView, const std::vector<BookItem*>&> OnItemInitFinishEvent;
    engine::Signal<IllustratedBookPanelView> ViewItemsInitFinishEvent;
    // A kind toggle was switched on.
    engine::Signal<IllustratedBookPanelView, GameEnum::IllustratedBookType> OnKindSelectedEvent;

    void Init() override;
    // Jumps to the top and shows entry i on row i; rows past the list are hidden.
    void RefreshItemData(const std::vector<IllustratedBookInfo*>& list);
    // Rows shown now.
    std::size_t ShownRows() const { return m_Shown; }

    static void Register();

private:
    void OnEquipToggle(bool isOn);
    void OnSkillToggle(bool isOn);
    void OnPartnerToggle(bool isOn);

    TemplateCopy m_ItemCopy;
    std::size_t m_Shown = 0;
};
