#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "ui/panels/TemplateCopy.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace engine
{
class Canvas;
class GameObject;
} // namespace engine

class UIFloatItem;
class UniformRandom;

// A burst of reward icons for one kind of reward: the icons pop out around the place of the
// gain, then fly in arcs to the counter, the first one landing first. Icons are pooled; a burst
// that needs more than the pool holds makes more, and they join the pool when they land.
class UIFloatItemsCtl : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr float BurstSeconds = 0.3f;
    static constexpr float BurstStagger = 0.06f;

    // Template settings: the icon the others are copied from, and the icons made at creation
    // (also the most icons one burst flies).
    engine::GameObject* ItemPrefab = nullptr;
    std::int32_t InitCount = 10;
    // When set, the scatter and arc draws come from this generator instead of the engine's
    // random source: a screen whose fly-ups only show keeps them out of the game's draws.
    std::shared_ptr<UniformRandom> cosmeticRandom;

    // Flies min(count, InitCount) icons from startPos to endPos (world) over duration seconds
    // in all; finish runs when the first icon lands (at once for a burst of no icons). The
    // canvas is on the TopUI layer during the burst when isTop, and back on UI once the last
    // icon lands when autoRecoverOrder.
    void FloatTo(std::int32_t count, engine::Vector3 startPos, engine::Vector3 endPos, float duration,
                 engine::Action<> finish, bool isTop, float offsetHigh, bool autoRecoverOrder);
    // The canvas's sorting order 2 above (normal) or 2 below the root canvas's.
    void SetOrder(bool normal);
    // A new icon, hidden, under the template's parent.
    UIFloatItem* GetNew();
    // A resting icon, or a new one when none rests.
    UIFloatItem* GetUseful();

    engine::Canvas* Canvas() const { return canvas; }
    std::size_t RestingCount() const { return pools.size(); }
    // Running number for icon names, shared by all controllers.
    static std::int32_t Index() { return index; }

    void Awake() override;

    static void Register();

private:
    // [min, max) in steps of 0.001, from cosmeticRandom when set.
    float Draw(float min, float max);
    void Land(UIFloatItem* item, std::int32_t i, std::int32_t count, const engine::Action<>& finish,
              bool autoRecoverOrder);

    std::deque<engine::Handle<UIFloatItem>> pools;
    engine::Canvas* canvas = nullptr;
    static inline std::int32_t index = 0;
    std::map<const UIFloatItem*, engine::TweenHandle> floatTweenDic;
    TemplateCopy m_ItemCopy;
};
