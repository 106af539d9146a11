#pragma once

#include "engine/core/Connection.h"
#include "startup/language/LanguageMgr.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class LanguagePanelView;
class UIButton;

// The language list: choosing another language asks for confirmation (MessagePanel), then
// stores the choice under "LanguageType" and quits; the next start applies it.
class LanguagePanel : public CenterScaleOpenPanel
{
public:
    // The confirmation's message.
    static constexpr std::int32_t ConfirmTextId = 11014;

    explicit LanguagePanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    // The language a button's object name names ("DEFAULT", "CN", "TW", "EN", "KR"), or none.
    static std::optional<LanguageMgr::LanguageType> LanguageOf(std::string_view name);

    void InitFinish() override;
    void Dispose() override;

    LanguagePanelView* TypedView() const;
    void OnLanguageBtnClick(UIButton* button);
    void OnCloseBtnClick();

private:
    engine::Connection m_CloseClick;
    std::vector<engine::Connection> m_LanguageClicks;
};
