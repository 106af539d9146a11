#pragma once

#include "engine/core/Connection.h"
#include "core/world/HotBehaviour.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
}

class GuideCommandItem;

// On a scrolling list that holds guide targets: moves the list so the next step's target row
// is in view before the step shows.
class GuideScrollViewAutoLocation : public LumoFrameWork::HotBehaviour
{
public:
    // The height of one row.
    float averageHeight = 0.0f;
    // The part that moves.
    engine::RectTransform* selftRect = nullptr;
    std::vector<engine::Handle<GuideCommandItem>> guideCommandItems;

    // Takes the active targets under it, its rectangle and its first row's height, and listens
    // for PreExecuteGuideCommandEvent.
    void Start() override;
    // Released here: the list may go away before the run ends.
    void OnDestroy() override;
    void OnExecuteGuideCommand(int commandid);

private:
    // Every handler the list keeps from Start to OnDestroy, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
