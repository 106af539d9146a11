/*
 * Handles a row of tabs: a tap or SlideTo chooses one, tells the listeners, then moves the cursor
 * and recolours the labels. Awake numbers the buttons by child order, and that number links
 * button, label and curIndex. A missing cursor or label parent only drops that part of the effect.
 */
#include "ui/widgets/pages/SliderBtnGroupComp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void SliderBtnGroupComp::Awake()
{
    const engine::GameObject* self = GetGameObject();
    const engine::GameObject* buttons = self->Find("Btns");
    if (buttons == nullptr)
        engine::Log::Error("SliderBtnGroupComp: " + self->Path() + " has no child \"Btns\"");
    // Without "Btns" the count is 0, so the loop below never touches the null pointer.
    btns.assign(buttons != nullptr ? buttons->ChildCount() : 0, nullptr);
    for (std::size_t i = 0; i < btns.size(); ++i)
    {
        UIButton* btn = buttons->GetChild(i)->GetComponent<UIButton>();
        btns[i] = btn;
        if (btn == nullptr) continue;
        btn->ID = static_cast<std::int32_t>(i);
        btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &SliderBtnGroupComp::OnBtnClick));
    }
    if (const engine::GameObject* cursor = self->Find("SliderCursor")) sliderCursor = cursor->GetTransform();
    if (const engine::GameObject* labels = self->Find("BtnTxts"))
        btnTxts = labels->GetComponentsInChildren<MyText>();
}

void SliderBtnGroupComp::OnBtnClick(UIButton* btn)
{
    if (btn == nullptr || btn->ID == curIndex) return;
    // Set before the listeners run, so one that asks for the same tab again is stopped by the
    // check above.
    curIndex = btn->ID;
    OnBtnClickEvent.Invoke(btn);
    if (sliderCursor != nullptr)
    {
        // Quick taps start over from the latest tab.
        m_CursorMove.Kill();
        m_CursorScale.Kill();
        engine::Transform* cursor = sliderCursor;
        // The cursor travels at 0.85 of its size and springs back to full size only after
        // arriving.
        cursor->SetLocalScale(engine::Vector3::One() * 0.85f);
        m_CursorMove = engine::DoLocalMove(cursor, btn->GetTransform()->LocalPosition(), 0.3f);
        m_CursorMove.OnComplete(
            [this, cursor]
            { m_CursorScale = engine::DoScale(cursor, 1.0f, 0.1f).SetEase(engine::Ease::OutElastic); });
    }
    for (std::size_t i = 0; i < btnTxts.size(); ++i)
        if (btnTxts[i] != nullptr)
            btnTxts[i]->SetColor(static_cast<std::int32_t>(i) == btn->ID ? SelectColor : NormalColor);
}

void SliderBtnGroupComp::SlideTo(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= btns.size()) return;
    // An empty slot passes nullptr, which OnBtnClick ignores.
    OnBtnClick(btns[static_cast<std::size_t>(index)]);
}
