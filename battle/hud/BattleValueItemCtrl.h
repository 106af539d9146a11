#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "ui/panels/TemplateCopy.h"

#include <deque>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
}

class TipItem;

// The combat-power change tips of the battle screen: each change of the figure shows a tip
// with the old figure and the change, green when it went up and red when it went down. At most
// two tips are ever made; a change while both are busy is not shown.
class BattleValueItemCtrl : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr int max = 2;
    static inline const engine::Color upColor{76.0f / 255.0f, 234.0f / 255.0f, 104.0f / 255.0f, 1.0f};
    static inline const engine::Color downColor{190.0f / 255.0f, 0.0f, 0.0f, 1.0f};

    // The template tip (template setting, a reference to a TipItem object).
    engine::GameObject* tipItem = nullptr;
    int hadIndex = 0;
    bool maxLimit = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowTip(std::string info, std::string nowInfo, bool up);
    // Tips free for reuse.
    std::size_t FreeCount() const { return m_Items.size(); }

    static void Register();

private:
    std::deque<engine::Handle<TipItem>> m_Items;
    TemplateCopy m_TipCopy;
    engine::Connection tipEvent;
};
