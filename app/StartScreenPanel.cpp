/*
 * Shows the start screen's record and passes button taps to its manager. A tap goes to Press,
 * which raises Changed, and that calls ShowRecord to rewrite the line, so the panel keeps no
 * counts of its own. RegisterEvent and UnRegisterEvent mirror each other over the same two
 * subscriptions. The view, its widgets and the manager may each be absent, and are checked before
 * use.
 */
#include "StartScreenPanel.h"

#include "StartScreenMgr.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Log.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void StartScreenView::Register()
{
    // The names in quotes are keys the template's settings must use: the class name picks this
    // component, the others tell which widget goes into which field.
    engine::ComponentRegistry::Register<StartScreenView>(
        "StartScreenView",
        [](StartScreenView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            UIViewBase::ApplyViewSettings(view, s);
            refs.BindComponent<MyText>(s, "titleText", [&view](MyText* text) { view.titleText = text; });
            refs.BindComponent<UIButton>(s, "startBtn", [&view](UIButton* button) { view.startBtn = button; });
            refs.BindComponent<MyText>(s, "recordText", [&view](MyText* text) { view.recordText = text; });
        });
}

StartScreenPanel::StartScreenPanel(Param param) : UIBasePanel(std::move(param)) {}

void StartScreenPanel::InjectMembers(Injection::Injector& injector)
{
    UIBasePanel::InjectMembers(injector);
    injector.Member(startScreenMgr);
}

std::string StartScreenPanel::RecordLine(int starts, int presses)
{
    // For example, 3 starts and 7 presses give "Starts: 3   Presses: 7".
    return "Starts: " + std::to_string(starts) + "   Presses: " + std::to_string(presses);
}

StartScreenView* StartScreenPanel::ScreenView() const
{
    // Gives null when there is no live view or it is of another class; callers have to check.
    return dynamic_cast<StartScreenView*>(LiveView());
}

void StartScreenPanel::RegisterEvent()
{
    if (StartScreenView* view = ScreenView(); view != nullptr && view->startBtn != nullptr)
        view->startBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &StartScreenPanel::OnStartClick));
    if (startScreenMgr != nullptr)
        startScreenMgr->Changed.Add(engine::Action<>(this, &StartScreenPanel::ShowRecord));
    else
        engine::Log::Error("StartScreenPanel: no start screen record in the world; taps are not counted");
    // The start was counted before this panel subscribed, so its Changed was missed; without this
    // call the line would stay unfilled until the first tap.
    ShowRecord();
}

void StartScreenPanel::UnRegisterEvent()
{
    // Remove is given an action built from the same object and method as the one added, so no
    // token has to be stored.
    if (StartScreenView* view = ScreenView(); view != nullptr && view->startBtn != nullptr)
        view->startBtn->OnClickNotify.Remove(engine::Action<UIButton*>(this, &StartScreenPanel::OnStartClick));
    if (startScreenMgr != nullptr)
        startScreenMgr->Changed.Remove(engine::Action<>(this, &StartScreenPanel::ShowRecord));
}

void StartScreenPanel::OnStartClick(UIButton*)
{
    // The text is not refreshed here, since Press raises Changed and ShowRecord follows from it.
    if (startScreenMgr != nullptr)
        startScreenMgr->Press();
}

void StartScreenPanel::ShowRecord()
{
    StartScreenView* view = ScreenView();
    if (view == nullptr || view->recordText == nullptr || startScreenMgr == nullptr)
        return;
    const auto& record = startScreenMgr->Record();
    view->recordText->SetText(RecordLine(record.Starts, record.Presses));
}
