#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine
{

// Alpha, touch blocking and interactivity for a whole subtree. Alphas multiply down the tree;
// a group that does not block touches lets them through to what lies below; a group that is
// not interactable makes the selectables under it not interactable. A group that ignores its
// parent groups starts the chain afresh.
class CanvasGroup : public UIBehaviour
{
public:
    std::uint32_t Roles() const override { return RoleCanvasGroup; }

    float Alpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { SetAndMark(m_Interactable, value); }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { SetAndMark(m_BlocksRaycasts, value); }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { SetAndMark(m_IgnoreParentGroups, value); }

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
