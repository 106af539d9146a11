/*
 * Builds the book's list and turns its kind toggles into one event that carries the chosen kind.
 * The view does not fetch entries itself: a toggle raises OnKindSelectedEvent, the panel answers
 * with RefreshItemData, and that fills a pool of rows copied from the template row. Once the rows
 * are filled, two events tell listeners that they can work on them. Init has to run first, as it
 * finds the scroll list and the toggles.
 */
#include "screens/illustratedbook/IllustratedBookPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/illustratedbook/BookItem.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

void IllustratedBookPanelView::Register()
{
    engine::ComponentRegistry::Register<IllustratedBookPanelView>(
        "IllustratedBookPanelView",
        [](IllustratedBookPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            // The same setting is used twice: as the source for copies here, and below as the row
            // object that Init hides.
            view.m_ItemCopy = TemplateCopy::FromReference(s, "m_Item");
            refs.BindComponent<BookItem>(s, "m_Item", [&view](BookItem* item) { view.m_Item = item; });
            refs.BindObject(s, "m_ParentTrans",
                            [&view](engine::GameObject* object)
                            { view.m_ParentTrans = object->GetTransform(); });
        });
}

void IllustratedBookPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/ButtonClose", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/ToggleGroup/Toggle_Equip", ToggleEquip);
    GameHelper::GetILRComponentAtPath(root, "Panel/ToggleGroup/Toggle_Skill", TogggleSkill);
    GameHelper::GetILRComponentAtPath(root, "Panel/ToggleGroup/Toggle_Partner", ToggglePartner);
    GameHelper::GetILRComponentAtPath(root, "Panel/Node_Scroll", Scroll);
    // Bound to the view, so a toggle never reaches a gone view; Init again adds nothing twice.
    const auto listen = [](MyToggle* toggle, engine::Action<bool> action)
    {
        // HasListener has to recognise an action added by an earlier Init, which is why the ones
        // below are built from this and a member function.
        if (toggle == nullptr || toggle->OnValueChanged().HasListener(action)) return;
        toggle->OnValueChanged().AddListener(std::move(action));
    };
    listen(ToggleEquip, engine::Action<bool>(this, &IllustratedBookPanelView::OnEquipToggle));
    listen(TogggleSkill, engine::Action<bool>(this, &IllustratedBookPanelView::OnSkillToggle));
    listen(ToggglePartner, engine::Action<bool>(this, &IllustratedBookPanelView::OnPartnerToggle));
    if (m_Item != nullptr) m_Item->GetGameObject()->SetActive(false);
}

// A toggle reports being switched off as well. Ignoring that means a change from equipment to
// skills raises the event once, for skills, and the list is not drawn for the kind being left.
void IllustratedBookPanelView::OnEquipToggle(bool isOn)
{
    if (isOn) OnKindSelectedEvent.Invoke(GameEnum::IllustratedBookType::Equip);
}

void IllustratedBookPanelView::OnSkillToggle(bool isOn)
{
    if (isOn) OnKindSelectedEvent.Invoke(GameEnum::IllustratedBookType::Skill);
}

void IllustratedBookPanelView::OnPartnerToggle(bool isOn)
{
    if (isOn) OnKindSelectedEvent.Invoke(GameEnum::IllustratedBookType::Partner);
}

// With 5 rows made and a list of 3, rows 0 to 2 are filled, rows 3 and 4 are hidden and m_Shown
// ends at 3. An empty list hides every row and still raises both events.
void IllustratedBookPanelView::RefreshItemData(const std::vector<IllustratedBookInfo*>& list)
{
    if (Scroll != nullptr) Scroll->SetVerticalNormalizedPosition(1.0f);
    engine::GameObject* parent = m_ParentTrans != nullptr ? m_ParentTrans->GetGameObject() : nullptr;
    while (m_ItemList.size() < list.size())
    {
        // Without a parent or a copy source the list is limited to the rows already made.
        if (parent == nullptr || !m_ItemCopy.IsSet()) break;
        engine::GameObject* copy = m_ItemCopy.Instantiate(parent);
        BookItem* row = copy != nullptr ? copy->GetComponent<BookItem>() : nullptr;
        // Leaving the loop is needed here: the pool has not grown, so the condition would hold
        // again without end.
        if (row == nullptr)
        {
            engine::Log::Failure(
                "IllustratedBookPanelView: its entry row could not be copied; the list is cut short");
            break;
        }
        // The template row was hidden in Init, so the copy is switched on explicitly.
        copy->SetActive(true);
        m_ItemList.push_back(row);
    }
    m_Shown = 0;
    for (std::size_t i = 0; i < m_ItemList.size(); ++i)
    {
        BookItem* row = m_ItemList[i];
        const bool shown = i < list.size();
        row->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        row->ShowInfo(list[i], this);
        ++m_Shown;
    }
    // Both events come after the loop because listeners rely on filled rows: ShowInfo has set the
    // red dot keys by then. The whole pool is passed, hidden rows included; ShownRows tells how
    // many are in use.
    OnItemInitFinishEvent.Invoke(m_ItemList);
    ViewItemsInitFinishEvent.Invoke();
}
