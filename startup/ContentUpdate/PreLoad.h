#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine
{
class Button;
class GameObject;
class Image;
class UIText;
} // namespace engine

// The update screen of the first scene: a start button, an update button, and the download
// display (a filled progress bar with a message and a percent) grouped under checkUpdate. The
// parts are engine widgets, set from the scene's template (see Register).
class PreLoad : public engine::Component
{
public:
    engine::Signal<PreLoad> OnUpdateBtnClickEvent;
    engine::Signal<PreLoad> OnStartBtnClickEvent;

    engine::Handle<engine::Button> startBtn;
    engine::Handle<engine::Button> updateBtn;
    engine::Handle<engine::Image> progressFg;
    engine::Handle<engine::UIText> updateDes;
    engine::Handle<engine::UIText> updatePercent;
    engine::Handle<engine::GameObject> checkUpdate;

    // The "PreLoad" template component: settings startBtn, updateBtn (buttons), progressFg (an
    // image), updateDes, updatePercent (texts) and checkUpdate (an object), all references.
    static void Register();

    // Hides the update display and both buttons, and wires the buttons.
    void Awake() override;
    void OnDestroy() override;

    void ActiveStartBtn(bool active);
    void ActiveUpdateBtn(bool active);
    // Hides the update button, then raises OnUpdateBtnClickEvent.
    void OnUpdateBtnClick();
    void OnStartBtnClick();
    void SetTip(const std::string& info);
    // Shows the download display (and hides the start button) when update is true, the
    // other way round otherwise; the bar starts at 0.
    void SetUpdate(bool update);
    // The bar fills to percent / 100; the message shows des and the percent.
    void UpdateProgress(const std::string& des, float percent);

private:
    static void ShowObject(engine::GameObject* object, bool active);
    static void LogFault(const std::string& what);
};
