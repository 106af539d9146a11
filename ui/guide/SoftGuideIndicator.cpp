#include "ui/guide/SoftGuideIndicator.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "ui/guide/SoftGuideLocator.h"

#include <string>

namespace
{

using LumoFrameWork::EventManager;

} // namespace

void SoftGuideIndicator::Awake()
{
    m_Connections.push_back(EventManager::ShowSoftGuideEvent.Connect(
        engine::Action<GameEnum::TaskType, int>(this, &SoftGuideIndicator::Show)));
    m_Connections.push_back(
        EventManager::HideSoftGuideEvent.Connect(engine::Action<>(this, &SoftGuideIndicator::Hide)));
    m_Connections.push_back(EventManager::RegisterSoftGuideLocator.Connect(
        engine::Action<SoftGuideLocator*>(this, &SoftGuideIndicator::Register)));
    m_Connections.push_back(EventManager::UnregisterSoftGuideLocator.Connect(
        engine::Action<SoftGuideLocator*>(this, &SoftGuideIndicator::Unregister)));
}

void SoftGuideIndicator::OnDestroy()
{
    m_Connections.clear();
}

void SoftGuideIndicator::Register(SoftGuideLocator* locator)
{
    if (locator == nullptr) return;
    engine::Handle<SoftGuideLocator>& entry = m_Locators[locator->taskType];
    // The first one stays; an entry whose locator is gone counts as empty.
    if (entry) return;
    entry = engine::Handle<SoftGuideLocator>(locator);
}

void SoftGuideIndicator::Unregister(SoftGuideLocator* locator)
{
    if (locator == nullptr) return;
    const engine::Handle<SoftGuideLocator> gone(locator);
    // Only the entry that holds it: an ignored second locator of the task type going away
    // leaves the kept one in place.
    for (auto entry = m_Locators.begin(); entry != m_Locators.end(); ++entry)
        if (entry->second == gone)
        {
            m_Locators.erase(entry);
            break;
        }
    // The hand never points at a control that is gone.
    if (m_CurrentLocator == gone) Hide();
}

void SoftGuideIndicator::Show(GameEnum::TaskType taskType, int receiveType)
{
    const auto found = m_Locators.find(taskType);
    if (found == m_Locators.end() || !found->second) return;
    SoftGuideLocator* locator = found->second.Get();
    if (m_CurrentLocator == found->second) return;
    if (receiveType < 0 || static_cast<std::size_t>(receiveType) >= m_Hands.size() || !m_Hands[receiveType])
    {
        engine::Log::Failure(GetGameObject()->Path() + " has no hand for receive type " +
                             std::to_string(receiveType) + " (task type " +
                             std::to_string(static_cast<int>(taskType)) + "); nothing shows");
        return;
    }
    m_CurrentLocator = found->second;
    m_Hand = m_Hands[receiveType];
    m_Hand->GetGameObject()->SetActive(true);
    locator->Refresh();
    // A done task's hand stays where the template put it.
    needUpdate = receiveType != 1;
    if (needUpdate) Refresh();
}

void SoftGuideIndicator::Hide()
{
    // A current locator that is gone still leaves its hand to hide.
    if (m_CurrentLocator.Key() == nullptr) return;
    if (engine::RectTransform* hand = m_Hand.Get()) hand->GetGameObject()->SetActive(false);
    m_CurrentLocator.Reset();
}

void SoftGuideIndicator::Refresh()
{
    SoftGuideLocator* locator = m_CurrentLocator.Get();
    engine::RectTransform* hand = m_Hand.Get();
    if (locator == nullptr || hand == nullptr) return;
    hand->SetLocalPosition(engine::Vector3(locator->center.x, locator->center.y, 0.0f));
}

void SoftGuideIndicator::Update()
{
    if (!needUpdate) return;
    SoftGuideLocator* locator = m_CurrentLocator.Get();
    if (locator == nullptr) return;
    const engine::Vector3 position = locator->GetGameObject()->GetTransform()->Position();
    if (position == m_LastPosition) return;
    m_LastPosition = position;
    locator->Refresh();
    Refresh();
}
