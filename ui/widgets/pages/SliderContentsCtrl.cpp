/*
 * Shows the contents that belong to the chosen tab. SlideTo asks the button group, whose signal
 * comes back through OnBtnClick to Show, so tabs and contents change together.
 */
#include "ui/widgets/pages/SliderContentsCtrl.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/SliderBtnContentItem.h"
#include "ui/widgets/pages/SliderBtnGroupComp.h"

void SliderContentsCtrl::Awake()
{
    const engine::GameObject* self = GetGameObject();
    items = self->GetComponentsInChildren<SliderBtnContentItem>();
    btnGroupComp = self->GetComponentInChildren<SliderBtnGroupComp>();
    if (SliderBtnGroupComp* group = btnGroupComp.Get())
        group->OnBtnClickEvent.Add(engine::Action<UIButton*>(this, &SliderContentsCtrl::OnBtnClick));
}

void SliderContentsCtrl::OnDestroy()
{
    if (SliderBtnGroupComp* group = btnGroupComp.Get())
        group->OnBtnClickEvent.Remove(engine::Action<UIButton*>(this, &SliderContentsCtrl::OnBtnClick));
}

void SliderContentsCtrl::SlideTo(std::int32_t index)
{
    if (SliderBtnGroupComp* group = btnGroupComp.Get()) group->SlideTo(index);
}

// Items sharing an Index show together, and an index that none has hides them all. Calling this
// directly leaves the tab cursor and label colours as they were; SlideTo moves those too.
void SliderContentsCtrl::Show(std::int32_t index)
{
    for (SliderBtnContentItem* item : items)
        if (item != nullptr) item->GetGameObject()->SetActive(item->Index == index);
}

void SliderContentsCtrl::OnBtnClick(UIButton* btn)
{
    if (btn != nullptr) Show(btn->ID);
}
