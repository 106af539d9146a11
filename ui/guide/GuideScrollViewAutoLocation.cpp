/*
 * Scrolls a list to a guide target by command id. Start records the active targets, the rectangle
 * to move and the first child's height, then subscribes; each later event looks its id up in that
 * record. Targets added after Start are not considered.
 */
#include "ui/guide/GuideScrollViewAutoLocation.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/guide/GuideCommandItem.h"

void GuideScrollViewAutoLocation::Start()
{
    engine::GameObject* object = GetGameObject();
    guideCommandItems.clear();
    for (GuideCommandItem* item : object->GetComponentsInChildren<GuideCommandItem>(false))
        guideCommandItems.emplace_back(item);
    selftRect = object->GetComponentInChildren<engine::RectTransform>(true);
    if (object->ChildCount() > 0)
        if (engine::RectTransform* first = object->GetChild(0)->GetRectTransform())
            averageHeight = first->SizeDelta().y;
    // Cleared first so that a repeated Start leaves one subscription.
    m_Connections.clear();
    m_Connections.push_back(LumoFrameWork::EventManager::PreExecuteGuideCommandEvent.Connect(
        engine::Action<int>(this, &GuideScrollViewAutoLocation::OnExecuteGuideCommand)));
}

void GuideScrollViewAutoLocation::OnDestroy()
{
    m_Connections.clear();
}

void GuideScrollViewAutoLocation::OnExecuteGuideCommand(int commandid)
{
    for (std::size_t index = 0; index < guideCommandItems.size(); ++index)
    {
        const GuideCommandItem* item = guideCommandItems[index].Get();
        // A target that is gone is skipped but keeps its slot, so the indexes of later rows don't
        // shift.
        if (item == nullptr || item->CommandId != commandid) continue;
        // With rows 120 high, the target at index 3 puts the list at y = 360.
        if (selftRect != nullptr)
            selftRect->SetLocalPosition(
                engine::Vector3(0.0f, averageHeight * static_cast<float>(index), 0.0f));
        return;
    }
}
