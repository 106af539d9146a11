#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "ui/panels/UIBasePanel.h"

// The base of nearly every pop-up: its content (the view's first child, the second when the
// view is modal and the mask stands first) scales in with an overshoot and scales out to
// nothing. Its close action runs as soon as Close is called, even when the view is AlwaysShow.
class CenterScaleOpenPanel : public UIBasePanel
{
public:
    static constexpr float OpenScaleSeconds = 0.45f;
    static constexpr float CloseScaleSeconds = 0.2f;

    explicit CenterScaleOpenPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Close(engine::Action<> callBack) override;
    void PreOpen() override;
    void InitOpenTween() override;
    void InitCloseTween() override;
    // Replaces the close action.
    virtual void SetCloseCallBack(engine::Action<> callBack);

    // The content that scales, found on the first open.
    engine::Transform* ScaleTrans() const { return scaleTrans.Get(); }

protected:
    engine::Handle<engine::Transform> scaleTrans;
    engine::Action<> m_CloseAction;
};
