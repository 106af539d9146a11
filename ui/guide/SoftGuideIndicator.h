#pragma once

#include "core/GameEnum.h"
#include "core/world/HotBehaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <map>
#include <vector>

namespace engine
{
class RectTransform;
} // namespace engine

class SoftGuideLocator;

// The soft guide's hand: keeps the announced locators by task type and, on a hint, shows the
// hand of the hint's receive type at the locator. The hand of an open task follows its control;
// the hand of a done task stays where the template put it.
class SoftGuideIndicator : public LumoFrameWork::HotBehaviour
{
public:
    // The hand in use.
    engine::Handle<engine::RectTransform> m_Hand;
    // One hand per receive type: 0 for a task not done, 1 for a task done.
    std::vector<engine::Handle<engine::RectTransform>> m_Hands;
    std::map<GameEnum::TaskType, engine::Handle<SoftGuideLocator>> m_Locators;
    engine::Handle<SoftGuideLocator> m_CurrentLocator;
    // The locator's world position when it was last measured.
    engine::Vector3 m_LastPosition;
    // The hints and the locators the hand follows from Awake to OnDestroy, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // Follow the locator each frame.
    bool needUpdate = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Points the hand of receiveType at the locator of taskType; nothing without one, when it
    // is pointed at already, or for a receive type without a hand.
    void Show(GameEnum::TaskType taskType, int receiveType);
    // Hides the hand when a locator is current.
    void Hide();
    // Keeps the locator under its task type unless a live one is kept there already.
    void Register(SoftGuideLocator* locator);
    // Drops the entry that holds the locator, if any; stops pointing when it was current.
    void Unregister(SoftGuideLocator* locator);
    // Moves the hand to the current locator's centre.
    void Refresh();
};
