#pragma once

// The start screen. Panel classes live in the global namespace: the panel manager finds a
// panel's view template by the class name ("StartScreenPanel").

#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"

#include <string>

class MyText;
class UIButton;

namespace app
{
class StartScreenMgr;
}

// The start screen's view: a title, the start button and the line that tells the record.
class StartScreenView : public UIViewBase
{
public:
    MyText* titleText = nullptr;
    UIButton* startBtn = nullptr;
    MyText* recordText = nullptr;

    static void Register();
};

// The first screen of the program: shows the start screen's record and counts the taps on
// its button.
class StartScreenPanel : public UIBasePanel
{
public:
    explicit StartScreenPanel(Param param);

    void InjectMembers(Injection::Injector& injector) override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;

    // The record line: "Starts: N   Presses: M".
    static std::string RecordLine(int starts, int presses);

    app::StartScreenMgr* startScreenMgr = nullptr;

private:
    StartScreenView* ScreenView() const;
    void OnStartClick(UIButton* button);
    void ShowRecord();
};
