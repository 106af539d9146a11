#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"
#include "screens/items/PlayerFactorItem.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/text/ScrollViewItemCachePool.h"

#include <cstdint>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Transform;
} // namespace engine

class HeroInfo;
class MyText;
class SelectFactorItemInfo;
class UIViewBase;

// A hero's own-factor block: one icon per own-factor line (copies of the template item
// "OwnFactor/PlayerFactorItem"), the detail bubble of the selected line, and the exclusive
// skill with its lock. The owner calls InitPlayerFactor01 once, then RefreshPlayerFactor01.
class PlayerFactor01Item : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr int PoolCount = 5;

    PlayerFactorItem* playerFactorItem = nullptr;
    engine::Transform* playerFactorItemParent = nullptr;
    engine::Image* selfSkillIcon = nullptr;
    MyText* selfSkillNameTxt = nullptr;
    MyText* selfSkillDesTxt = nullptr;
    engine::GameObject* skillLock = nullptr;
    MyText* unLockDesTxt = nullptr;
    SelectFactorItemInfo* selectFactorItemInfo = nullptr;
    ScrollViewItemCachePool<PlayerFactorItem> factorItemPools;
    // The icons in use, in line order.
    std::vector<PlayerFactorItem*> factItems;

    void OnDestroy() override;

    // The look-ups, the pool of icons and the hidden bubble.
    void InitPlayerFactor01();
    // Draws the hero's own factors and exclusive skill; sprites come from viewBase's Icon atlas.
    // Nothing for a null hero.
    void RefreshPlayerFactor01(HeroInfo* heroInfo, const UIViewBase* viewBase,
                               const engine::Action<std::int32_t>& playerAttriItemClickAction);

    static void Register();

private:
    // As many icons as the hero has lines: more taken from the pool, spare ones given back.
    void MatchLineCount(std::size_t count);

    // The template item's subtree, taken from the template at load.
    TemplateCopy m_ItemCopy;
    bool m_Inited = false;
};
