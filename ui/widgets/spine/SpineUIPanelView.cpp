/*
 * Finds the skeletal graphic while the view initialises and keeps it for the panel, which reads it
 * afterwards. Registration ties the class to its name and applies the common view settings from a
 * template.
 */
#include "ui/widgets/spine/SpineUIPanelView.h"

#include "engine/content/ComponentRegistry.h"
#include "ui/widgets/spine/UISpineAnimator.h"

void SpineUIPanelView::Init()
{
    UIViewBase::Init();
    InitSpineView();
}

void SpineUIPanelView::InitSpineView()
{
    // Stays nullptr when no graphic is found; the panel then passes that on to its animator.
    m_SpineAnimation = UISpineAnimator::FindGraphic(GetGameObject(), "SpineUIPanelView");
}

void SpineUIPanelView::Register()
{
    engine::ComponentRegistry::Register<SpineUIPanelView>(
        "SpineUIPanelView", [](SpineUIPanelView& view, const engine::TemplateSettings& settings,
                               engine::TemplateRefs&) { ApplyViewSettings(view, settings); });
}
