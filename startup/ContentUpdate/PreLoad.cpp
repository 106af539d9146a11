/*
 * Connects the update screen's widgets to the code that runs the update. Register's setters fill
 * the handles from the template, and Awake reads those handles to attach the click listeners, so a
 * button bound after Awake gets none. Clicks leave as two signals, while SetUpdate, SetTip and
 * UpdateProgress bring the state of the download back to the screen. SetTip and UpdateProgress
 * write to the same text, so the later call wins.
 */
#include "startup/ContentUpdate/PreLoad.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperFormat.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <exception>

void PreLoad::Register()
{
    // The setters hold the view by reference, so it must still exist when the references are
    // resolved.
    engine::ComponentRegistry::Register<PreLoad>(
        "PreLoad",
        [](PreLoad& view, const engine::TemplateSettings& settings, engine::TemplateRefs& refs)
        {
            refs.BindComponent<engine::Button>(settings, "startBtn",
                                               [&view](engine::Button* b) { view.startBtn = b; });
            refs.BindComponent<engine::Button>(settings, "updateBtn",
                                               [&view](engine::Button* b) { view.updateBtn = b; });
            refs.BindComponent<engine::Image>(settings, "progressFg",
                                              [&view](engine::Image* i) { view.progressFg = i; });
            refs.BindComponent<engine::UIText>(settings, "updateDes",
                                               [&view](engine::UIText* t) { view.updateDes = t; });
            refs.BindComponent<engine::UIText>(settings, "updatePercent",
                                               [&view](engine::UIText* t) { view.updatePercent = t; });
            refs.BindObject(settings, "checkUpdate",
                            [&view](engine::GameObject* o) { view.checkUpdate = o; });
        });
}

void PreLoad::LogFault(const std::string& what)
{
    engine::Log::Error(LocalizationExtensions::FillPlaceholders("预加载组件异常：{0}", {what}));
}

void PreLoad::ShowObject(engine::GameObject* object, bool active)
{
    // Callers pass whatever their handle gives, so an unset or destroyed object is skipped here
    // without a log.
    if (object != nullptr) object->SetActive(active);
}

void PreLoad::Awake()
{
    ShowObject(checkUpdate.Get(), false);
    if (engine::Button* start = startBtn.Get())
        start->OnClick().AddListener(engine::Action<>(this, &PreLoad::OnStartBtnClick));
    if (engine::Button* update = updateBtn.Get())
        update->OnClick().AddListener(engine::Action<>(this, &PreLoad::OnUpdateBtnClick));
    // Both buttons stay hidden until SetUpdate(false) or the Active methods show them; SetUpdate
    // leaves the update button alone.
    ActiveStartBtn(false);
    ActiveUpdateBtn(false);
}

void PreLoad::OnDestroy()
{
    // The same object and method pair as in Awake names the listener to remove.
    if (engine::Button* start = startBtn.Get())
        start->OnClick().RemoveListener(engine::Action<>(this, &PreLoad::OnStartBtnClick));
    if (engine::Button* update = updateBtn.Get())
        update->OnClick().RemoveListener(engine::Action<>(this, &PreLoad::OnUpdateBtnClick));
}

void PreLoad::ActiveStartBtn(bool active)
{
    if (engine::Button* start = startBtn.Get()) ShowObject(start->GetGameObject(), active);
}

void PreLoad::ActiveUpdateBtn(bool active)
{
    if (engine::Button* update = updateBtn.Get()) ShowObject(update->GetGameObject(), active);
}

void PreLoad::OnUpdateBtnClick()
{
    // Hiding comes first, so a listener that shows the button again has the last word.
    ActiveUpdateBtn(false);
    OnUpdateBtnClickEvent.Invoke();
}

void PreLoad::OnStartBtnClick()
{
    OnStartBtnClickEvent.Invoke();
}

void PreLoad::SetTip(const std::string& info)
{
    if (engine::UIText* text = updateDes.Get())
        text->SetText(info);
    else
        LogFault("updateDes is not set");
}

void PreLoad::SetUpdate(bool update)
{
    ShowObject(checkUpdate.Get(), update);
    ActiveStartBtn(!update);
    // This also replaces any earlier tip, in both directions of the switch.
    UpdateProgress("正在下载...", 0.0f);
}

void PreLoad::UpdateProgress(const std::string& des, float percent)
{
    // A std::exception from formatting or from a widget is logged and ends here, so a display
    // fault does not break off the caller's work.
    try
    {
        engine::Image* bar = progressFg.Get();
        engine::UIText* message = updateDes.Get();
        engine::UIText* number = updatePercent.Get();
        // All three parts are needed before one is changed, so the bar and the two texts do not
        // drift apart.
        if (bar == nullptr || message == nullptr || number == nullptr)
        {
            LogFault("the progress display is not complete");
            return;
        }
        const std::string shown = GameHelper::ToString(percent) + "%";
        // The bar takes a fraction while the texts take the percent: 25 fills it to 0.25. The
        // value is not clamped here.
        bar->SetFillAmount(percent / 100.0f);
        message->SetText(des + shown);
        number->SetText(shown);
    }
    catch (const std::exception& error)
    {
        LogFault(error.what());
    }
}
