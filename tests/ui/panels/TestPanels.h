#pragma once

// Panels of the UI tests. Panel classes live in the global namespace like the game's own, so
// their type name is the class name and the address of their view template
// (tests/ui/panels/fixtures/templates/<Name>.json).

#include "engine/content/ComponentRegistry.h"
#include "ui/panels/CenterScaleOpenPanel.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"

#include <string>
#include <vector>

// What the test panels were asked to do, in order ("Open PlainTestPanel", ...).
inline std::vector<std::string>& PanelJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

// One view type for every test panel: the settings of the base only.
class TestPanelView : public UIViewBase
{
};

template <class Base> class JournalPanel : public Base
{
public:
    explicit JournalPanel(UIBasePanel::Param param, std::string name)
        : Base(std::move(param)), m_Name(std::move(name))
    {
    }

    void Refresh(UIBasePanel::Param param) override
    {
        Base::Refresh(std::move(param));
        ++refreshCount;
        PanelJournal().push_back("Refresh " + m_Name);
    }
    void OpenFinish(UIBasePanel::Param param) override
    {
        Base::OpenFinish(std::move(param));
        PanelJournal().push_back("OpenFinish " + m_Name);
    }
    void RegisterEvent() override { PanelJournal().push_back("RegisterEvent " + m_Name); }
    void UnRegisterEvent() override { PanelJournal().push_back("UnRegisterEvent " + m_Name); }

    int refreshCount = 0;

private:
    std::string m_Name;
};

// No tweens: opens and closes within the call.
class PlainTestPanel : public JournalPanel<UIBasePanel>
{
public:
    explicit PlainTestPanel(Param param) : JournalPanel(std::move(param), "PlainTestPanel") {}
};

// A second plain panel, for the stack.
class OtherTestPanel : public JournalPanel<UIBasePanel>
{
public:
    explicit OtherTestPanel(Param param) : JournalPanel(std::move(param), "OtherTestPanel") {}
};

// A pop-up whose view is not modal: its content is child 0.
class PopTestPanel : public JournalPanel<CenterScaleOpenPanel>
{
public:
    explicit PopTestPanel(Param param) : JournalPanel(std::move(param), "PopTestPanel") {}
};

// Modal pop-ups (IsMask): the mask stands first, the content is child 1.
class ModalTestPanel : public JournalPanel<CenterScaleOpenPanel>
{
public:
    explicit ModalTestPanel(Param param) : JournalPanel(std::move(param), "ModalTestPanel") {}
};

class ModalTopTestPanel : public JournalPanel<CenterScaleOpenPanel>
{
public:
    explicit ModalTopTestPanel(Param param) : JournalPanel(std::move(param), "ModalTopTestPanel") {}
};

// AlwaysShow: Close does nothing, ClearPanel keeps it.
class AlwaysTestPanel : public JournalPanel<CenterScaleOpenPanel>
{
public:
    explicit AlwaysTestPanel(Param param) : JournalPanel(std::move(param), "AlwaysTestPanel") {}
};

class AlwaysLowTestPanel : public JournalPanel<UIBasePanel>
{
public:
    explicit AlwaysLowTestPanel(Param param) : JournalPanel(std::move(param), "AlwaysLowTestPanel") {}
};

// Has no view template.
class MissingTestPanel : public JournalPanel<UIBasePanel>
{
public:
    explicit MissingTestPanel(Param param) : JournalPanel(std::move(param), "MissingTestPanel") {}
};

inline void RegisterTestPanelViews()
{
    engine::ComponentRegistry::Register<TestPanelView>(
        "TestPanelView", [](TestPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { UIViewBase::ApplyViewSettings(view, s); });
}
