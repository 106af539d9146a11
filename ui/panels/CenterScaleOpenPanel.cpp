/*
 * Adds a scale animation to the base panel's open and close tweens. InitOpenTween finds the
 * content and keeps a handle to it, which InitCloseTween reuses, so the close scaling depends on
 * an earlier open. Close hands its callback to the base and then runs the separately stored close
 * action.
 */
#include "ui/panels/CenterScaleOpenPanel.h"

#include "core/helpers/ToolsNotify.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"

#include <memory>

void CenterScaleOpenPanel::Close(engine::Action<> callBack)
{
    UIBasePanel::Close(std::move(callBack));
    Tools::Notify(m_CloseAction);
}

void CenterScaleOpenPanel::PreOpen()
{
    UIBasePanel::PreOpen();
}

void CenterScaleOpenPanel::InitOpenTween()
{
    UIBasePanel::InitOpenTween();
    UIViewBase* view = LiveView();
    if (view == nullptr) return;
    // An empty handle, on the first open or after the content is gone, leads to a new lookup.
    if (!scaleTrans)
    {
        const std::size_t index = view->IsMask ? 1 : 0;
        if (engine::GameObject* content = view->GetGameObject()->GetChild(index))
            scaleTrans = engine::Handle<engine::Transform>(content->GetTransform());
    }
    engine::Transform* content = scaleTrans.Get();
    if (content == nullptr)
    {
        engine::Log::Error("CenterScaleOpenPanel: view " + view->Name() + " has no content child to scale");
        return;
    }
    // A value tween with nothing to show: it only times the reset of the content's scale.
    auto ticker = std::make_shared<float>(0.0f);
    // The callback holds its own handle, so content destroyed while the timer runs is skipped.
    engine::Handle<engine::Transform> target = scaleTrans;
    engine::TweenHandle timing =
        engine::To([ticker] { return *ticker; }, [ticker](float value) { *ticker = value; }, 1.0f, 0.1f)
            .OnComplete(
                [target]
                {
                    if (engine::Transform* trans = target.Get())
                        trans->SetLocalScale(engine::Vector3::Zero());
                });
    // Goes in ahead of the growth tween, since its completion sets the zero scale that the content
    // grows from.
    AppendOpenTween(timing);
    AppendOpenTween(
        engine::DoScale(content, engine::Vector3::One(), OpenScaleSeconds).SetEase(engine::Ease::OutBack));
}

void CenterScaleOpenPanel::InitCloseTween()
{
    UIBasePanel::InitCloseTween();
    engine::Transform* content = scaleTrans.Get();
    // Without content the close keeps just the tweens the base class set up.
    if (content == nullptr) return;
    AppendCloseTween(
        engine::DoScale(content, engine::Vector3::Zero(), CloseScaleSeconds).SetEase(engine::Ease::Linear));
}

void CenterScaleOpenPanel::SetCloseCallBack(engine::Action<> callBack)
{
    m_CloseAction = std::move(callBack);
}
