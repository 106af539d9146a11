/*
 * Collects the children a group lays out, stores the group's size totals per axis and writes
 * anchors, sizes and positions to the children. LayoutPass reaches each group through its
 * registration and runs the input step of an axis before its placing step, horizontal first, so
 * the child list built in the horizontal input step is there for the later ones.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutPass.h"

namespace engine
{
namespace
{

// One enabled component asking to be ignored is enough; a disabled one has no say.
bool IgnoresLayout(const GameObject& object)
{
    for (const auto& component : object.Components())
        if (const UIBehaviour* ui = component->AsUIBehaviour())
            if (const ILayoutIgnorer* ignorer = ui->AsLayoutIgnorer())
                if (component->Enabled() && ignorer->IgnoreLayout()) return true;
    return false;
}

} // namespace

LayoutGroup::LayoutGroup()
{
    LayoutPass::RegisterGroup(this);
}

LayoutGroup::~LayoutGroup()
{
    // The registry holds raw pointers, so a group that stayed registered would be called after its
    // destruction.
    LayoutPass::Unregister(this);
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Cleared before the early return, so a group without an object ends up with no children
    // instead of old pointers.
    m_RectChildren.clear();
    const GameObject* object = GetGameObject();
    if (object == nullptr) return;
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
    {
        GameObject* child = object->GetChild(i);
        if (child == nullptr || !child->ActiveInHierarchy() || child->IsDestroying()) continue;
        RectTransform* rect = child->GetRectTransform();
        if (rect == nullptr || IgnoresLayout(*child)) continue;
        m_RectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    // The size getters read these slots, 0 for width and 1 for height; axis must be one of the
    // two, as nothing checks it.
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

Vector2 LayoutGroup::RectSize() const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->Rect().Size() : Vector2{};
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const int alignment = static_cast<int>(m_ChildAlignment);
    // Relies on the alignment values running row by row, three to a row: value 5 gives 5 % 3 = 2,
    // so 1 across, and 5 / 3 = 1, so 0.5 down.
    return axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const float available = axis == 0 ? RectSize().x : RectSize().y;
    // With 200 available, 100 of content and 10 of padding on both sides, the surplus is 80;
    // centred, the block starts at 10 + 40 = 50. The surplus is negative when the content doesn't
    // fit.
    const float surplus = available - required;
    return (axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float size,
                                             float scaleFactor) const
{
    if (child == nullptr) return;
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    Vector2 sizeDelta = child->SizeDelta();
    Vector2 anchored = child->AnchoredPosition();
    const Vector2 pivot = child->Pivot();
    if (axis == 0)
    {
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x * scaleFactor;
    }
    else
    {
        sizeDelta.y = size;
        // Local y points up while positions run down, hence the minus signs. Position 10, size 40,
        // pivot.y 0.5 and scale 1 give -30. The scale affects the pivot offset only, not the size
        // written.
        anchored.y = -position - size * (1.0f - pivot.y) * scaleFactor;
    }
    child->SetSizeDelta(sizeDelta);
    child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float position,
                                             float scaleFactor) const
{
    if (child == nullptr) return;
    const float size = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
    SetChildAlongAxisWithScale(child, axis, position, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) const
{
    SetChildAlongAxisWithScale(child, axis, position, size, 1.0f);
}

void LayoutGroup::SetChildSizeAlongAxis(RectTransform* child, int axis, float size) const
{
    if (child == nullptr) return;
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    Vector2 sizeDelta = child->SizeDelta();
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    child->SetSizeDelta(sizeDelta);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) const
{
    SetChildAlongAxisWithScale(child, axis, position, 1.0f);
}

} // namespace engine
