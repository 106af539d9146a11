/*
 * Declares two trial screens, each as a view that holds the widgets, an empty parameter type and a
 * panel that drives the view. The widget pointers are filled from the template through the view's
 * Register, the manager pointers through InjectMembers, and m_TypedView in the panel's Init.
 */
#pragma once

#if GAME_DEVELOPMENT

#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBaseNoModelPanel.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"

class MyText;
class UIButton;

// Screens for trying the panel framework and the language switch out in debug builds.
class TestPanelView : public UIViewBase
{
public:
    // Stays nullptr when the template binds no such button, so users must check it.
    UIButton* SubmitBtn = nullptr;
    UIButton* CloseBtn = nullptr;
    // Not owned; nullptr until InjectMembers has run.
    LumoFrameWork::PoolMgr* poolMgr = nullptr;

    void Init() override;
    void InjectMembers(Injection::Injector& injector) override;

    static void Register();
};

class TestPanelParam : public PanelParamBase
{
};

class TestPanel : public UIBasePanel
{
public:
    explicit TestPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;
    void InjectMembers(Injection::Injector& injector) override;

    // Returns nullptr before Init and when the view is not a TestPanelView.
    TestPanelView* TypedView() const { return m_TypedView; }
    LumoFrameWork::UIManager* selfuiMgr = nullptr;

private:
    TestPanelView* m_TypedView = nullptr;
};

class TestLanguagePanelView : public UIViewBase
{
public:
    MyText* TestText = nullptr;
    UIButton* ChangeBtn = nullptr;

    static void Register();
};

class TestLanguagePanelParam : public PanelParamBase
{
};

class TestLanguagePanel : public UIBaseNoModelPanel
{
public:
    explicit TestLanguagePanel(Param param) : UIBaseNoModelPanel(std::move(param)) {}

    void Init() override;
    // Needs the same check as in TestPanel: nullptr until Init has found a view of the right type.
    TestLanguagePanelView* TypedView() const { return m_TypedView; }

private:
    TestLanguagePanelView* m_TypedView = nullptr;
};

#endif
