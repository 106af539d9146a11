/*
 * Keeps a set of tabs and an optional paged view on one index. A tab turned on reaches
 * OnToggleClick, which asks the page view to move or, without one, raises OnToggleOnNotify itself.
 * A page change arrives at OnPageViewIndexChange, which turns on the matching tab and raises the
 * notification. Both paths share curToggleIndex, which stops a repeated index.
 */
#include "ui/text/MyToggleGroup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/ui/UIContent.h"
#include "engine/core/GameObject.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/pages/PageView.h"

void MyToggleGroup::Awake()
{
    engine::ToggleGroup::Awake();
    toggles = GetGameObject()->GetComponentsInChildren<MyToggle>(false);
    for (MyToggle* toggle : toggles)
        Route(toggle);
    if (pageView != nullptr)
    {
        m_PageView = engine::Handle<PageView>(pageView);
        m_PageIndexChanged = pageView->OnIndexChangedNotify.Connect(
            engine::Action<std::int32_t>(this, &MyToggleGroup::OnPageViewIndexChange));
    }
}

void MyToggleGroup::OnDestroy()
{
    m_PageIndexChanged.Disconnect();
    engine::ToggleGroup::OnDestroy();
}

void MyToggleGroup::Route(MyToggle* toggle)
{
    // The toggle keeps this listener, so it captures handles and checks both when called; a raw
    // this could dangle once the group is gone.
    engine::Handle<MyToggle> handle(toggle);
    engine::Handle<MyToggleGroup> group(this);
    toggle->OnValueChanged().AddListener(
        [group, handle](bool isOn)
        {
            MyToggleGroup* live = group.Get();
            MyToggle* tab = handle.Get();
            if (live != nullptr && tab != nullptr) live->OnToggleClick(tab, isOn);
        });
}

void MyToggleGroup::OnToggleClick(MyToggle* toggle, bool isOn)
{
    if (!isOn || toggle == nullptr) return;
    if (PageView* view = m_PageView.Get())
        view->PageTo(toggle->Index, true);
    else
        OnToggleOnNotify.Invoke(toggle);
    // Set after PageTo: a page change reported during that call must still differ from
    // curToggleIndex, or OnPageViewIndexChange would return before notifying.
    curToggleIndex = toggle->Index;
}

void MyToggleGroup::OnPageViewIndexChange(std::int32_t index)
{
    if (index == curToggleIndex) return;
    for (MyToggle* toggle : toggles)
    {
        if (toggle->Index != index) continue;
        // Silent, because an ordinary change would run OnToggleClick and send the page view
        // another PageTo.
        toggle->SetIsOnWithoutNotify(true);
        curToggleIndex = index;
        OnToggleOnNotify.Invoke(toggle);
    }
}

void MyToggleGroup::PageTo(std::int32_t index)
{
    if (PageView* view = m_PageView.Get()) view->PageTo(index, true);
}

void MyToggleGroup::NotPageViewInitDefaltTogge(std::int32_t index)
{
    OnPageViewIndexChange(index);
}

// Pass a tab that is not routed yet: a second listener would run OnToggleClick twice for one tap.
void MyToggleGroup::AddMyToggle(MyToggle* toggle)
{
    if (toggle == nullptr) return;
    RegisterToggle(toggle);
    Route(toggle);
}

void MyToggleGroup::Register()
{
    engine::ComponentRegistry::Register<MyToggleGroup>(
        "MyToggleGroup",
        [](MyToggleGroup& group, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            engine::UIContent::ApplyToggleGroup(group, s, refs);
            refs.BindComponent<PageView>(s, "pageView", [&group](PageView* view) { group.pageView = view; });
        });
}
