/*
 * Builds the language list from its template and marks the language in use. The registration
 * callback stores the sprite names, Init turns them into sprites and collects the buttons, and
 * Refresh reads both lists, so Refresh has nothing to mark until Init has run. Both lists are
 * emptied before they are filled, so a second Init does not double them.
 */
#include "ui/dialogs/LanguagePanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "startup/language/LanguageMgr.h"
#include "ui/dialogs/LanguagePanel.h"
#include "ui/widgets/buttons/UIButton.h"

void LanguagePanelView::Register()
{
    engine::ComponentRegistry::Register<LanguagePanelView>(
        "LanguagePanelView",
        [](LanguagePanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            ApplyViewSettings(view, s);
            view.m_SpriteNames = s.GetStringArray("Sprites");
        });
}

void LanguagePanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    buttons.clear();
    // A child without a UIButton still takes a slot, as null, so list positions match the child
    // order; Refresh skips such slots.
    if (const engine::Transform* list = root->Find("Panel/Scroll View/Viewport/Content"); list != nullptr)
        for (std::size_t i = 0; i < list->ChildCount(); ++i)
            buttons.push_back(list->GetChild(i)->GetGameObject()->GetComponent<UIButton>());
    Sprites.clear();
    for (const std::string& name : m_SpriteNames)
        Sprites.push_back(GetSprite(name, GameEnum::AtlasType::Icon));
}

void LanguagePanelView::Refresh()
{
    // With a single name in "Sprites", index 1 gives null: the current button keeps its image but
    // still becomes unpressable.
    const auto look = [this](std::size_t index) { return index < Sprites.size() ? Sprites[index] : nullptr; };
    for (UIButton* button : buttons)
    {
        if (button == nullptr) continue;
        const auto language = LanguagePanel::LanguageOf(button->GetGameObject()->Name());
        if (!language) break;
        const bool current = *language == LanguageMgr::current();
        if (auto* image = button->GetGameObject()->GetComponent<engine::Image>(); image != nullptr)
            if (auto sprite = look(current ? 1 : 0)) image->SetSprite(std::move(sprite));
        button->SetInteractable(!current);
    }
}
