#pragma once

#include "ui/panels/UIBasePanel.h"
#include "ui/widgets/spine/ISpineAnim.h"
#include "ui/widgets/spine/UISpineAnimator.h"

class SpineUIPanelView;

// A screen whose view holds a UI skeleton; every operation works on the view's graphic.
class SpineUIPanel : public UIBasePanel, public LumoFrameWork::ISpineAnim
{
public:
    explicit SpineUIPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;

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

    // The typed view; nullptr when the view is of another class.
    SpineUIPanelView* TypedView() const { return m_TypedView; }

private:
    SpineUIPanelView* m_TypedView = nullptr;
    UISpineAnimator m_Animator;
};
