/*
 * Recolours a tab's label whenever its toggle group announces the tab now on. Awake finds the
 * label and toggle and subscribes to the group; no colour is set until the first notification
 * arrives.
 */
#include "ui/text/MyToggleText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "ui/text/MyText.h"
#include "ui/text/MyToggle.h"
#include "ui/text/MyToggleGroup.h"

void MyToggleText::Awake()
{
    _text = GetGameObject()->GetComponentInChildren<MyText>(true);
    _myToggle = GetGameObject()->GetComponent<MyToggle>();
    if (_myToggle == nullptr) return;
    // The toggle may have no group or a plain ToggleGroup, which has no OnToggleOnNotify; the
    // label then keeps its colour.
    if (auto* group = dynamic_cast<MyToggleGroup*>(_myToggle->Group()))
    {
        _myToggleGroup = engine::Handle<MyToggleGroup>(group);
        m_ToggleOn =
            group->OnToggleOnNotify.Connect(engine::Action<MyToggle*>(this, &MyToggleText::OnToggleOn));
    }
}

void MyToggleText::OnDestroy()
{
    m_ToggleOn.Disconnect();
}

void MyToggleText::OnToggleOn(MyToggle* toggle)
{
    if (_text == nullptr) return;
    _text->SetColor(toggle == _myToggle ? OnColor : OffColor);
}

void MyToggleText::Register()
{
    engine::ComponentRegistry::Register<MyToggleText>(
        "MyToggleText",
        [](MyToggleText& label, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            // The current value is the fallback, so a template without the setting keeps the
            // default colour.
            label.OnColor = s.GetColor("OnColor", label.OnColor);
            label.OffColor = s.GetColor("OffColor", label.OffColor);
        });
}
