/*
 * Gathers the scrolling strips below a map's root and passes pause and movement on to them. Awake
 * must run first, as it fills the handles that the other methods read. Strips that have since gone
 * are skipped.
 */
#include "battle/views/SceneMapItem.h"

#include "battle/views/CircleBg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace
{
// Depth first, a parent before its children, at any depth.
void CollectStrips(engine::Transform* trans, std::vector<engine::Handle<CircleBg>>& strips)
{
    if (trans == nullptr || trans->GetGameObject() == nullptr) return;
    if (auto* strip = trans->GetGameObject()->GetComponent<CircleBg>()) strips.emplace_back(strip);
    for (std::size_t i = 0; i < trans->ChildCount(); ++i)
        CollectStrips(trans->GetChild(i), strips);
}
} // namespace

void SceneMapItem::Awake()
{
    // Clearing first keeps a repeated Awake from listing strips twice.
    m_MapBgHandles.clear();
    engine::Transform* root = GetTransform();
    if (root == nullptr) return;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        CollectStrips(root->GetChild(i), m_MapBgHandles);
    engine::Transform* first = root->ChildCount() > 0 ? root->GetChild(0) : nullptr;
    m_RoadTrans = engine::Handle<engine::Transform>(
        first != nullptr && first->ChildCount() > 0 ? first->GetChild(0) : nullptr);
}

void SceneMapItem::Active(bool active)
{
    if (GetGameObject() != nullptr) GetGameObject()->SetActive(active);
}

// A paused strip skips its update and keeps its current speed, so it resumes at that speed without
// easing in again.
void SceneMapItem::Pause(bool pause)
{
    for (CircleBg* strip : mapBgCtrls())
        strip->Pause(pause);
}

void SceneMapItem::MoveMap(bool move, float speed, bool smooth)
{
    for (CircleBg* strip : mapBgCtrls())
    {
        // Starting resets a strip to rest, so a repeated start eases in again from 0. Speed
        // matters only for a start and smooth only for a stop. A strip with AlwaysMove takes its
        // own Speed back at its next unpaused update.
        if (move)
            strip->StartMove(speed);
        else
            strip->StopMove(smooth);
    }
}

std::vector<CircleBg*> SceneMapItem::mapBgCtrls() const
{
    std::vector<CircleBg*> strips;
    strips.reserve(m_MapBgHandles.size());
    for (const auto& handle : m_MapBgHandles)
        if (CircleBg* strip = handle.Get()) strips.push_back(strip);
    return strips;
}

engine::Transform* SceneMapItem::RoadTrans() const
{
    return m_RoadTrans.Get();
}
