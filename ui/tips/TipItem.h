#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

#include <string>

namespace engine
{
class SkeletonGraphic;
class Transform;
} // namespace engine

class MyText;

// One floating tip: a text that rises and disappears, or a stat change (old value, an up or
// down background, the new value in colour, a flash) that pops and rises. Its tweens are built
// on first use and restarted afterwards; a deadline in real time hides it if a rise never ends.
class TipItem : public LumoFrameWork::HotBehaviour
{
public:
    // Seconds after which a tip is hidden whatever its tweens do.
    static constexpr double SafetySeconds = 3.0;

    // Template settings.
    MyText* tip = nullptr;
    MyText* tipNow = nullptr;

    // Text tip: after 0.3 s the tip rises to local y 800 in 0.8 s, then hides and calls back.
    // The rise and its callback are built by the first show: later shows call that callback.
    void Show(const std::string& info, engine::Action<> callBack);
    // Stat-change tip: both texts pop from 1.3 times their size; after 0.3 s the tip rises to
    // y 300, then 301, then hides and calls back.
    void Show(const std::string& lastInfo, const std::string& nowInfo, engine::Action<> callBack,
              engine::Color color, bool up);

    engine::Vector3 StartPos() const { return startPos; }
    double LastShowTime() const { return m_LastShowTime; }
    engine::SkeletonGraphic* Zhanli() const { return zhanli.Get(); }
    engine::Transform* UpBg() const { return upBg.Get(); }
    engine::Transform* DownBg() const { return downBg.Get(); }

    void Awake() override;
    void LateUpdate() override;

    static void Register();

private:
    // Back at the start, hidden, the flash off, no deadline.
    void Reset();
    void Finished();
    void PlayFlash();

    engine::Handle<engine::SkeletonGraphic> zhanli;
    engine::Vector3 startPos;
    engine::Handle<engine::Transform> upBg;
    engine::Handle<engine::Transform> downBg;
    engine::SequenceHandle lastSequence;
    engine::TweenHandle tipTween;
    engine::TweenHandle tipNowTween;
    // Real seconds since start; -1 when none.
    double m_LastShowTime = -1.0;
    // The callback the rise was built with.
    engine::Action<> m_FinishCallBack;
};
