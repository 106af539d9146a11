/*
 * Shifts an object once for the screen's shape, with the template settings choosing the axis and
 * the rule. It multiplies or divides the current position, so running it twice would shift twice.
 */
#include "ui/adapt/AdapterAnchor.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "ui/adapt/ScreenAdapt.h"

void AdapterAnchor::Awake()
{
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width <= 0.0f || height <= 0.0f) return;
    // 1 on a 9:16 screen; 1080 x 2400 gives 2.2222 / 1.7778 = 1.25.
    const float b = height / width / ScreenAdapt::TallRatio;
    const bool horizontal = Dir == Direct::Left || Dir == Direct::Right;

    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    if (rect == nullptr)
    {
        // A plain object divides instead: at b = 1.25 an offset of 5 becomes 4.
        engine::Vector3 local = GetTransform()->LocalPosition();
        if (horizontal)
            local.x /= b;
        else
            local.y /= b;
        local.z = 0.0f;
        GetTransform()->SetLocalPosition(local);
        return;
    }
    engine::Vector2 position = rect->AnchoredPosition();
    // A scroll view uses b on its height and y offset, whatever Dir and AutoCaculate say.
    if (ScrollView)
    {
        const engine::Vector2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.x, b * size.y});
        rect->SetAnchoredPosition({position.x, b * position.y});
        return;
    }
    // A step, not a scale: b above about 1.01 gives 2.1, anything lower, wide screens included,
    // gives 1.
    const float g = b * b > 1.02f ? 2.1f : 1.0f;
    const float factor = AutoCaculate ? g : b;
    if (horizontal)
        position.x *= factor;
    else
        position.y *= factor;
    rect->SetAnchoredPosition(position);
}

void AdapterAnchor::Register()
{
    engine::ComponentRegistry::Register<AdapterAnchor>(
        "AdapterAnchor",
        [](AdapterAnchor& anchor, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            anchor.ScrollView = s.GetBool("ScrollView", anchor.ScrollView);
            anchor.AutoCaculate = s.GetBool("AutoCaculate", anchor.AutoCaculate);
            // The current value is the fallback, and a number outside 0 to 3 is reported and
            // leaves Dir unchanged.
            const int dir = s.GetInt("Dir", static_cast<int>(anchor.Dir));
            if (dir >= 0 && dir <= 3)
                anchor.Dir = static_cast<Direct>(dir);
            else
                s.ReportWrongType("Dir", "0 (Top), 1 (Bottom), 2 (Left) or 3 (Right)");
        });
}
