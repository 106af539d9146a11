/*
 * Walks a tree of UI parts depth first and records a line of text for each fault a player would
 * notice. For every part with a rectangle, Walk works out its screen box and the clip left by the
 * masks above it, decides from these whether the part is on show, and only then checks it as a tap
 * target, a text and an image. The tap and cover checks raycast through the current event system,
 * so the screen must be open and laid out before Check is called. Faults and counters add up over
 * successive calls.
 */
#include "support/ScreenAudit.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIText.h"
#include "support/ScreenPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace testing_support
{
namespace
{

// Slack for rounding: a part may stand this many pixels past an edge.
constexpr float EdgeSlack = 2.0f;

// An upright box in screen pixels with y growing upwards. Contains counts the edges as inside,
// while Meets needs a real overlap, so two boxes that only share an edge do not meet.
struct ScreenBox
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool Contains(engine::Vector2 point) const
    {
        return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
    }
    bool Inside(const ScreenBox& outer, float slack) const
    {
        return left >= outer.left - slack && right <= outer.right + slack && bottom >= outer.bottom - slack &&
               top <= outer.top + slack;
    }
    bool Meets(const ScreenBox& other) const
    {
        return left < other.right && right > other.left && bottom < other.top && top > other.bottom;
    }
};

// Taking the smaller and larger of two opposite corners keeps left <= right and bottom <= top even
// when a part is mirrored by a negative scale or turned half round.
ScreenBox BoxOf(const engine::GameObject& part)
{
    const engine::Vector2 a = ScreenPoint(part, 0.0f, 0.0f);
    const engine::Vector2 b = ScreenPoint(part, 1.0f, 1.0f);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ScreenBox ScreenArea()
{
    return {0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
            static_cast<float>(engine::Screen::Height())};
}

// The part of the screen the masks above a part let through (`masked`: some mask is above it);
// false when a mask hides it all.
bool ClipOf(const engine::GameObject& part, ScreenBox& clip, bool& masked)
{
    // The search starts at the parent, so a mask on the part itself does not clip that part. Each
    // active mask can only shrink the clip: one spanning x 100 to 500 inside another spanning 300
    // to 900 leaves 300 to 500.
    clip = ScreenArea();
    masked = false;
    for (const engine::Transform* up = part.GetTransform()->Parent(); up != nullptr; up = up->Parent())
    {
        const engine::GameObject* owner = up->GetGameObject();
        const auto* rectMask = owner->GetComponent<engine::RectMask2D>();
        const auto* mask = owner->GetComponent<engine::Mask>();
        const bool clips = (rectMask != nullptr && rectMask->IsActiveAndEnabled()) ||
                           (mask != nullptr && mask->IsActiveAndEnabled());
        if (!clips || owner->GetRectTransform() == nullptr) continue;
        masked = true;
        const ScreenBox box = BoxOf(*owner);
        clip = {std::max(clip.left, box.left), std::max(clip.bottom, box.bottom),
                std::min(clip.right, box.right), std::min(clip.top, box.top)};
        // Masks that do not overlap leave an empty or inverted box, in which nothing can be seen,
        // so the masks further up no longer matter.
        if (clip.left >= clip.right || clip.bottom >= clip.top) return false;
    }
    return true;
}

// Looks for a CanvasGroup, from the part upwards, that turns raycasts off. Such a part is not
// expected to take taps, so Walk does not audit it as a tap target.
bool BlocksNoRaycast(const engine::GameObject& part)
{
    for (const engine::Transform* up = part.GetTransform(); up != nullptr; up = up->Parent())
    {
        const auto* group = up->GetGameObject()->GetComponent<engine::CanvasGroup>();
        if (group == nullptr || !group->IsActiveAndEnabled()) continue;
        // The group's own setting is read before IgnoreParentGroups, which shuts out only the
        // groups above it.
        if (!group->BlocksRaycasts()) return true;
        if (group->IgnoreParentGroups()) break;
    }
    return false;
}

// Tells whether the hit is the part itself or something below it, such as a button's caption. A
// null hit is under nothing.
bool IsUnder(const engine::GameObject* hit, const engine::GameObject& part)
{
    for (const engine::Transform* up = hit != nullptr ? hit->GetTransform() : nullptr; up != nullptr;
         up = up->Parent())
        if (up->GetGameObject() == &part) return true;
    return false;
}

// Nested canvases may draw with another canvas's order, so layers are compared by the canvas that
// does the sorting, not by the nearest one.
const engine::Canvas* SortingCanvasOf(const engine::GameObject& part)
{
    const auto* canvas = part.GetComponentInParent<engine::Canvas>();
    return canvas != nullptr ? canvas->SortingCanvas() : nullptr;
}

// An opaque picture of a canvas drawn over the part's own canvas, covering the whole part (an open
// page over the battle HUD): the player does not see the part, so it is not on show. Within one
// canvas an opaque cover is a layout fault and is reported where it takes a tap.
bool HiddenUnderAnotherLayer(const engine::GameObject& part, const ScreenBox& box)
{
    engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Canvas* own = SortingCanvasOf(part);
    if (events == nullptr || own == nullptr) return false;
    std::vector<engine::RaycastResult> hits;
    // The raycast is made at the centre only, and the hits are taken from the front. A cover must
    // then also enclose the part's whole box, so a page over just the middle does not hide it.
    events->RaycastAll(ScreenPoint(part, 0.5f, 0.5f), hits);
    for (const engine::RaycastResult& hit : hits)
    {
        const engine::GameObject* cover = hit.gameObject.Get();
        if (cover == nullptr || IsUnder(cover, part)) return false; // the part itself is on top
        const engine::Canvas* layer = SortingCanvasOf(*cover);
        const auto* image = cover->GetComponent<engine::Image>();
        // A picture on the part's own canvas, or one that is even slightly see-through, hides
        // nothing, and the search goes on to the next hit.
        if (layer == nullptr || layer == own || image == nullptr || !image->IsActiveAndEnabled() ||
            image->Color().a < 0.99f || cover->GetRectTransform() == nullptr)
            continue;
        // Only a higher order within the same sorting layer counts as drawn above; canvases in
        // different sorting layers are not compared.
        if (layer->EffectiveSortingLayerID() != own->EffectiveSortingLayerID() ||
            layer->EffectiveSortingOrder() <= own->EffectiveSortingOrder())
            continue;
        if (box.Inside(BoxOf(*cover), EdgeSlack)) return true;
    }
    return false;
}

std::string Size(float width, float height)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f x %.0f", width, height);
    return text;
}

} // namespace

void ScreenAudit::Check(std::string_view screen, const engine::GameObject& root)
{
    // An inactive root is skipped without a fault and leaves the counters as they were, which is
    // why a test should look at the counts as well as at the faults.
    if (root.ActiveInHierarchy()) Walk(screen, root, root.Name());
}

void ScreenAudit::Fault(std::string_view screen, const std::string& path, const std::string& what)
{
    m_Faults.push_back(std::string(screen) + ": " + path + ": " + what);
}

void ScreenAudit::Walk(std::string_view screen, const engine::GameObject& part, const std::string& path)
{
    ScreenBox clip;
    bool masked = false;
    // A part without a rectangle, or one hidden by its masks, skips the checks, but its children
    // are still walked because each one is measured by itself.
    const bool clipped = part.GetRectTransform() != nullptr && !ClipOf(part, clip, masked);
    if (part.GetRectTransform() != nullptr && !clipped)
    {
        const ScreenBox box = BoxOf(part);
        // Under a mask, only what its view lets through is on show (the rest is scrolled away);
        // elsewhere a part is on show wherever it stands, off the screen included.
        // A part scaled to nothing is hidden (the pools park their items so).
        const bool sized = box.right - box.left >= 0.5f && box.top - box.bottom >= 0.5f;
        const bool onShow = sized && (!masked || box.Meets(clip)) && !HiddenUnderAnotherLayer(part, box);

        const auto* selectable = part.GetComponent<engine::Selectable>();
        if (onShow && selectable != nullptr && selectable->IsActiveAndEnabled() &&
            selectable->IsInteractable() && !BlocksNoRaycast(part))
        {
            const engine::Vector2 centre = ScreenPoint(part, 0.5f, 0.5f);
            // Without a mask the clip is the whole screen, so a centre off the screen is a fault.
            // Under a mask, a centre outside the clip is merely scrolled away and is neither
            // reported nor counted.
            if (!masked && !ScreenArea().Contains(centre))
            {
                ++m_TapTargets;
                Fault(screen, path, "takes taps but its centre is off the screen");
            }
            else if (clip.Contains(centre))
            {
                ++m_TapTargets;
                std::vector<engine::RaycastResult> hits;
                if (engine::EventSystem* events = engine::EventSystem::Current())
                    events->RaycastAll(centre, hits);
                // The first hit is the one that gets the tap. With no event system the list stays
                // empty, and the part is reported as unreachable.
                const engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
                if (top == nullptr)
                    Fault(screen, path, "a tap at its centre reaches nothing");
                else if (!IsUnder(top, part))
                    Fault(screen, path, "a tap at its centre is taken by " + top->Path());
            }
        }

        const auto* text = part.GetComponent<engine::UIText>();
        if (onShow && text != nullptr && text->IsActiveAndEnabled() && text->Color().a > 0.01f)
        {
            ++m_Texts;
            auto* writable = const_cast<engine::UIText*>(text);
            const engine::TextLayoutResult& info = writable->GetTextInfo();
            // The text is measured against its layout rectangle, in the part's own units, rather
            // than against the screen box, so scaling does not affect the comparison.
            const engine::Rect rect = part.GetRectTransform()->Rect();
            // A tenth of the font size is allowed for, but at least EdgeSlack: size 48 gives 4.8
            // and size 12 gives 2.
            const float slack = std::max(EdgeSlack, text->FontSize() * 0.1f);
            // The tests form one chain, so a text yields at most one fault, and an empty one is
            // not measured.
            if (text->ParsedText().empty())
                Fault(screen, path, "shows an empty text");
            else if (info.width > rect.width + slack || info.height > rect.height + slack)
                Fault(screen, path,
                      "text \"" + text->ParsedText() + "\" (" + Size(info.width, info.height) +
                          ") runs out of its box (" + Size(rect.width, rect.height) + ")");
            else if (!box.Inside(ScreenArea(), EdgeSlack) && (!masked || box.Inside(clip, EdgeSlack)))
                Fault(screen, path, "text \"" + text->ParsedText() + "\" runs off the screen");
        }

        const auto* image = part.GetComponent<engine::Image>();
        if (onShow && image != nullptr && image->IsActiveAndEnabled() && image->Color().a > 0.01f)
        {
            ++m_Images;
            if (image->ActiveSprite() == nullptr && !image->FlatColor())
                Fault(screen, path, "shows an image without a sprite");
        }
    }
    const engine::Transform* transform = part.GetTransform();
    for (std::size_t i = 0; i < transform->ChildCount(); ++i)
    {
        const engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        // ActiveSelf is enough here, because Check began at a root that is active in the hierarchy
        // and inactive branches are never entered.
        if (child->ActiveSelf()) Walk(screen, *child, path + "/" + child->Name());
    }
}

} // namespace testing_support
