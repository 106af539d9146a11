/*
 * Turns a click on a language button into a confirmed language change. InitFinish connects the
 * view's buttons, a click is matched to a language by the button's object name, and the
 * confirmation panel then stores the choice and quits. Dispose lets go of the connections.
 */
#include "ui/dialogs/LanguagePanel.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/dialogs/LanguagePanelView.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/dialogs/MessagePanelParam.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <array>
#include <memory>
#include <utility>

// The match is exact and case-sensitive: "EN" is found, "en" gives nullopt.
std::optional<LanguageMgr::LanguageType> LanguagePanel::LanguageOf(std::string_view name)
{
    using Type = LanguageMgr::LanguageType;
    static constexpr std::array<std::pair<std::string_view, Type>, 5> names = {
        {{"DEFAULT", Type::DEFAULT}, {"CN", Type::CN}, {"TW", Type::TW}, {"EN", Type::EN}, {"KR", Type::KR}}};
    for (const auto& [text, type] : names)
        if (text == name) return type;
    return std::nullopt;
}

LanguagePanelView* LanguagePanel::TypedView() const
{
    // Null when there is no live view or it is of another type, so callers must check.
    return dynamic_cast<LanguagePanelView*>(LiveView());
}

void LanguagePanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    LanguagePanelView* view = TypedView();
    if (view == nullptr) return;
    if (view->CloseBtn != nullptr)
        m_CloseClick = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); });
    // Emptied first so that connections from an earlier run do not pile up.
    m_LanguageClicks.clear();
    for (UIButton* button : view->buttons)
        if (button != nullptr)
            m_LanguageClicks.push_back(
                button->OnClickNotify.Connect([this](UIButton* clicked) { OnLanguageBtnClick(clicked); }));
    view->Refresh();
}

void LanguagePanel::OnLanguageBtnClick(UIButton* button)
{
    if (button == nullptr) return;
    const auto language = LanguageOf(button->GetGameObject()->Name());
    // DEFAULT is a known name but not a choice, so it is ignored like an unknown one.
    if (!language || *language == LanguageMgr::LanguageType::DEFAULT) return;
    if (uiMgr == nullptr)
    {
        engine::Log::Error("LanguagePanel.OnLanguageBtnClick: no panel manager; the language is not changed");
        return;
    }
    auto param = std::make_shared<MessagePanelParam>();
    param->message = LocalizationExtensions::GetLocalizedString(ConfirmTextId);
    // Copied into the callback, which holds no pointer to this panel and so does not depend on it
    // still being there when the player confirms.
    const LanguageMgr::LanguageType chosen = *language;
    param->OnConfirm = [chosen]
    {
        // Quit only once the choice is on disk: a failed store keeps the game running as it was.
        if (LanguageMgr::StoreLanguage(chosen)) engine::Application::Quit();
    };
    uiMgr->OpenPanel<MessagePanel>(std::move(param));
}

void LanguagePanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void LanguagePanel::Dispose()
{
    // The click handlers capture this panel, so they are dropped before the base class is
    // disposed.
    m_CloseClick.Disconnect();
    m_LanguageClicks.clear();
    CenterScaleOpenPanel::Dispose();
}
