/*
 * Builds a ready scroll view for the page tests: a view, a content as wide as all its pages, the
 * page images, and a PageView on top. The caller owns the canvas, and everything made hangs below
 * it.
 */
#pragma once

#include "WidgetTestSupport.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/pages/PageView.h"

#include <string>

namespace widgets_test
{

// A 200-wide horizontal scroll view of `count` pages of 200 at `position`, laid out by a group
// and a fitter (or sized by hand when not fitted).
inline PageView* MakePages(engine::GameObject* canvas, int count, bool fitted = true,
                           engine::Vector2 position = {0, 0})
{
    using namespace engine;
    GameObject* view = WidgetTest::MakeRect("Pages", canvas, position, {200, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetInertia(false);
    GameObject* content =
        WidgetTest::MakeRect("Content", view, {0, 0}, {200.0f * static_cast<float>(count), 300});
    RectTransform* rect = content->GetRectTransform();
    // Anchors and pivot sit at the left edge, so a change of the content's width moves only its
    // right end and the first page stays put.
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({0, 0.5f});
    rect->SetPivot({0, 0.5f});
    if (fitted)
    {
        auto* group = content->AddComponent<HorizontalLayoutGroup>();
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        content->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
    }
    // Every page is made at the same spot; the layout group spreads them, and without it the
    // caller has to place them.
    for (int i = 0; i < count; ++i)
        WidgetTest::MakeImage("Page" + std::to_string(i), content, {0, 0}, {200, 300});
    scroll->SetContent(rect);
    // Added last, once the scroll view has its content and the pages exist.
    return view->AddComponent<PageView>();
}

} // namespace widgets_test
