/*
 * Connects two trial screens to the panel framework. Each Register tells the component registry
 * how to set up a view from a template, binding its widgets by name. The panel's Init then casts
 * the general view to its own type and works with those widgets. Register must therefore have run
 * before a template that names the view is built.
 */
#include "ui/widgets/dev/TestPanels.h"

#if GAME_DEVELOPMENT

#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "ui/panels/UIManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/core/Log.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void TestPanelView::Init()
{
    UIViewBase::Init();
}

// The base class has members of its own to inject, so its call must stay when members are added
// here.
void TestPanelView::InjectMembers(Injection::Injector& injector)
{
    UIViewBase::InjectMembers(injector);
    injector.Member(poolMgr);
}

void TestPanelView::Register()
{
    engine::ComponentRegistry::Register<TestPanelView>(
        "TestPanelView",
        [](TestPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            // The quoted name is looked up in the template settings and is independent of the
            // field, so renaming the field must leave it alone. The lambda holds the view by
            // reference, so the view must still exist when the reference is bound.
            refs.BindComponent<UIButton>(s, "SubmitBtn", [&view](UIButton* b) { view.SubmitBtn = b; });
            refs.BindComponent<UIButton>(s, "CloseBtn", [&view](UIButton* b) { view.CloseBtn = b; });
        });
}

void TestPanel::InjectMembers(Injection::Injector& injector)
{
    UIBasePanel::InjectMembers(injector);
    injector.Member(selfuiMgr);
}

void TestPanel::Init()
{
    UIBasePanel::Init();
    // The cast gives nullptr both for no view and for a view of another type; the panel then stays
    // without its close handler.
    m_TypedView = dynamic_cast<TestPanelView*>(View());
    if (m_TypedView == nullptr) return;
    // The handler captures this, so the panel must outlive the clicks of its button.
    if (m_TypedView->CloseBtn != nullptr)
        m_TypedView->CloseBtn->OnClickNotify.Add([this](UIButton*) { Close(nullptr); });
    // SubmitBtn does nothing yet.
}

void TestLanguagePanelView::Register()
{
    engine::ComponentRegistry::Register<TestLanguagePanelView>(
        "TestLanguagePanelView",
        [](TestLanguagePanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            refs.BindComponent<MyText>(s, "TestText", [&view](MyText* t) { view.TestText = t; });
            refs.BindComponent<UIButton>(s, "ChangeBtn", [&view](UIButton* b) { view.ChangeBtn = b; });
        });
}

void TestLanguagePanel::Init()
{
    UIBaseNoModelPanel::Init();
    m_TypedView = dynamic_cast<TestLanguagePanelView*>(View());
    // Here a wrong view is logged, whereas TestPanel returns silently.
    if (m_TypedView == nullptr)
    {
        engine::Log::Error("TestLanguagePanel: its view is not a TestLanguagePanelView");
        return;
    }
    // ChangeBtn does nothing yet.
}

#endif
