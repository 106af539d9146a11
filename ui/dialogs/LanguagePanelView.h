#pragma once

#include "ui/panels/UIViewBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Sprite;
}

class UIButton;

// The language list's template: a button per language under "Panel/Scroll View/Viewport/Content",
// each named after a LanguageMgr::LanguageType value, and "Panel/CloseBtn". The setting
// "Sprites" names the two looks in the Icon atlas: the normal button, the current language.
class LanguagePanelView : public UIViewBase
{
public:
    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
    std::vector<UIButton*> buttons;
    UIButton* CloseBtn = nullptr;

    void Init() override;
    // Marks the current language's button (its look, not pressable) up to the first button whose
    // name is no language.
    void Refresh();

    static void Register();

private:
    std::vector<std::string> m_SpriteNames;
};
