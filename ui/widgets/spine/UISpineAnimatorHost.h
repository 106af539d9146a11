/*
 * Hands each animation operation on to a single animator member, so classes with unrelated bases
 * share one implementation. The deriving class finds a graphic and sets it on the animator before
 * it calls InitSpine, as the item does on waking and the panel in its Init.
 */
#pragma once

#include "ui/widgets/spine/ISpineAnim.h"
#include "ui/widgets/spine/UISpineAnimator.h"

#include <utility>
#include <vector>

// The ISpineAnim operations of one UISpineAnimator on top of any base class: a behaviour for
// the UI items, a panel for the screens.
template <class Base> class UISpineAnimatorHost : public Base, public LumoFrameWork::ISpineAnim
{
public:
    using Base::Base;

    // Refers to the animator's live list, which InitSpine empties and PlayAnim rebuilds, so do not
    // keep its elements across those calls.
    virtual const std::vector<const engine::EventData*>& SpineEventDatas() const
    {
        return m_Animator.SpineEventDatas();
    }
    virtual engine::Signal<UISpineAnimator, GameEnum::SpineEvent>& SpineEventCallBack()
    {
        return m_Animator.SpineEventCallBack();
    }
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
    // The animator connects its own handler to the skeleton, not this one: overriding this in a
    // derived class does not change how skeleton events are handled.
    void OnTriggerEvent(engine::TrackEntry* trackEntry, const engine::Event& e) override
    {
        m_Animator.OnTriggerEvent(trackEntry, e);
    }
    void DressUp(const std::vector<SpineDressUpData>& datas) override { m_Animator.DressUp(datas); }
    engine::Bone* GetBone(GameEnum::SpineBoneName name) override { return m_Animator.GetBone(name); }

    // The dress-up skins and repack products.
    const UISpineAnimator& Animator() const { return m_Animator; }

protected:
    // Until it has a valid graphic, PlayAnim and DressUp do nothing and GetBone gives nullptr.
    UISpineAnimator m_Animator;
};
