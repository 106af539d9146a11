#pragma once

#include "core/world/HotBehaviour.h"
#include "ui/widgets/spine/ISpineAnim.h"
#include "ui/widgets/spine/IUISpineAnim.h"
#include "ui/widgets/spine/UISpineAnimator.h"

// Animates the UI skeletal graphic on its own object (or its first child): plays animations
// by SpineAnimState, forwards chosen events and dresses the skeleton up.
class SpineUIItem : public LumoFrameWork::HotBehaviour, public LumoFrameWork::ISpineAnim, public LumoFrameWork::IUISpineAnim
{
public:
    virtual const std::vector<const engine::EventData*>& SpineEventDatas() const { return m_Animator.SpineEventDatas(); }
    virtual engine::HandlerList<GameEnum::SpineEvent>& SpineEventCallBack() { return m_Animator.SpineEventCallBack(); }
    virtual void SetSpineEventCallBack(engine::Action<GameEnum::SpineEvent> callBack)
    {
        m_Animator.SetSpineEventCallBack(std::move(callBack));
    }

    void InitSpine(bool keepIdle) override { m_Animator.InitSpine(keepIdle); }
    void PlayAnim(GameEnum::SpineAnimState state, int loop, float speed, engine::Action<> finish,
                  engine::Action<GameEnum::SpineEvent> eventCallBack,
                  const std::vector<GameEnum::SpineEvent>& spineEventNames) override
    {
        m_Animator.PlayAnim(state, loop, speed, std::move(finish), std::move(eventCallBack), spineEventNames);
    }
    void OnTriggerEvent(engine::TrackEntry* trackEntry, const engine::Event& e) override { m_Animator.OnTriggerEvent(trackEntry, e); }
    void DressUp(const std::vector<SpineDressUpData>& datas) override { m_Animator.DressUp(datas); }
    engine::Bone* GetBone(GameEnum::SpineBoneName name) override { return m_Animator.GetBone(name); }
    engine::SkeletonGraphic* SpineAnimation() const override { return m_Animator.Graphic(); }
    void InitSpineView() override;

    void Awake() override;

    // The dress-up skins and repack products.
    const UISpineAnimator& Animator() const { return m_Animator; }

private:
    UISpineAnimator m_Animator;
};
