/*
 * Answers what the UI pass and the layout ask of a component: its rectangle, whether it counts as
 * active, and which layout interfaces it implements. The layout casts run once, on the first
 * request to either accessor, and their results stay in mutable fields shared by both.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"

namespace engine
{

RectTransform* UIBehaviour::GetRectTransform() const
{
    const GameObject* object = GetGameObject();
    return object != nullptr ? object->GetRectTransform() : nullptr;
}

bool UIBehaviour::IsActive() const
{
    const GameObject* object = GetGameObject();
    // The null test comes first, so a component without an object is simply inactive.
    return object != nullptr && Enabled() && object->ActiveInHierarchy() && !IsDestroying();
}

UIBehaviour* UIBehaviour::FindByRole(const GameObject& object, std::uint32_t roles)
{
    // One shared bit is enough: asking for RoleMask | RoleRectMask finds whichever comes first in
    // component order.
    for (const auto& component : object.Components())
        if (UIBehaviour* ui = component->AsUIBehaviour(); ui != nullptr && (ui->Roles() & roles) != 0)
            return ui;
    return nullptr;
}

void UIBehaviour::FindLayoutRoles() const
{
    // Asked only after construction, so the casts see the whole type.
    auto* self = const_cast<UIBehaviour*>(this);
    m_LayoutElement = dynamic_cast<ILayoutElement*>(self);
    m_LayoutIgnorer = dynamic_cast<const ILayoutIgnorer*>(this);
    // A separate flag, because nullptr is a valid cached answer.
    m_LayoutRolesKnown = true;
}

ILayoutElement* UIBehaviour::AsLayoutElement() const
{
    if (!m_LayoutRolesKnown) FindLayoutRoles();
    return m_LayoutElement;
}

const ILayoutIgnorer* UIBehaviour::AsLayoutIgnorer() const
{
    if (!m_LayoutRolesKnown) FindLayoutRoles();
    return m_LayoutIgnorer;
}

void UIBehaviour::MarkChanged() const
{
    if (GameObject* object = GetGameObject()) object->MarkTreeChanged();
}

} // namespace engine
