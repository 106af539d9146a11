#pragma once

#include "engine/core/Connection.h"
#include "core/world/HotBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "ui/panels/TemplateCopy.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

class RewardInfo;
class RewardTipItem;
class TipItem;

// The tip layer above every screen: text tips from TipEvent, at most two at a time (a third
// one while both run is dropped), and the reward bubble from RewardTipEvent.
class TipPanelView : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr std::int32_t max = 2;

    // What the bubble shows of a reward: the name and description texts and the icon's sprite
    // name in the Icon atlas.
    struct RewardTipText
    {
        std::string name;
        std::string icon;
        std::string des;
    };
    // The reward's table row is known only to the player library, which installs this.
    using RewardDescriber = std::function<std::optional<RewardTipText>(const RewardInfo&)>;
    static void SetRewardDescriber(RewardDescriber describer);

    // Template settings: the text-tip item the tips are copied from (never shown itself), and
    // the reward bubble.
    engine::GameObject* tipItem = nullptr;
    engine::GameObject* rewardTipItem = nullptr;

    void ShowTip(std::string info);
    void ShowRewardTip(engine::Vector2 pos, RewardInfo* info);

    std::int32_t HadIndex() const { return hadIndex; }
    bool MaxLimit() const { return maxLimit; }
    std::size_t FreeCount() const { return m_Items.size(); }

    void Awake() override;
    void OnDestroy() override;

    static void Register();

private:
    void GiveBack(TipItem* item);

    std::deque<engine::Handle<TipItem>> m_Items;
    // The tip events followed from Awake to OnDestroy, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    TemplateCopy m_TipItemCopy;
    std::int32_t hadIndex = 0;
    bool maxLimit = false;
};
