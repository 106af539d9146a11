#pragma once

#include "engine/core/Connection.h"
#include "engine/ui/UIText.h"
#include "startup/language/LanguageMgr.h"

#include <cstdint>
#include <memory>

// The game's text: every text of the UI is one. It shows a text of the language table by id
// (0: the text is set by code), takes the current language's font and font material, and
// follows language changes from its first enabling or start until it is destroyed.
class MyText : public engine::UIText
{
public:
    // Template settings.
    std::int32_t m_LanguageId = 0;
    LanguageMgr::MaterialType m_MaterialType = LanguageMgr::MaterialType::Atlas;

    // Subscribes to language changes once.
    void Init();
    // Shows the text of id and keeps it across language changes.
    void SetLanguageId(std::int32_t id);
    // Text, font, material and vertex gradient of the current language.
    void OnLanguageChange();

    bool Initialized() const { return m_Initialized; }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Register();

private:
    bool m_Initialized = false;
    // The vertex-gradient switch as authored.
    bool m_ColorGradient = false;
    engine::Connection m_LanguageChangeEvent;
};
