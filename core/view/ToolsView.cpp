/*
 * Greys the images and texts of one object by swapping their material, and turns the place of a
 * word in a text into a world position. The grey material is a single shared instance, so changing
 * one of its properties would show on every greyed widget. The position lookup goes from byte
 * offset to character index to laid-out character to world space.
 */
#include "core/view/ToolsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <string>

namespace Tools
{

const std::shared_ptr<engine::Material>& GrayGayMaterial()
{
    static const std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>("UI/Gray", "GrayGayMaterial");
    return material;
}

void UIGray(engine::Transform* trans, bool isGray)
{
    if (trans == nullptr)
    {
        engine::Log::Error("Tools.UIGray: no transform");
        return;
    }
    const std::shared_ptr<engine::Material> material = isGray ? GrayGayMaterial() : nullptr;
    const engine::GameObject* object = trans->GetGameObject();
    for (engine::Image* image : object->GetComponents<engine::Image>())
        image->SetMaterial(material);
    for (engine::UIText* text : object->GetComponents<engine::UIText>())
        text->SetMaterial(material);
}

engine::Vector3 GetPosAtTextCharIndex(engine::UIText* text, std::string_view targStr)
{
    if (text == nullptr) return engine::Vector3::Zero();
    const std::string& content = text->Text();
    // An empty targStr is found at offset 0, which selects the first character.
    const std::size_t at = content.find(targStr);
    if (at == std::string::npos) return engine::Vector3::Zero();
    // find gives a byte offset but the layout counts characters: for "ok" in "né ok" the offset is
    // 4, as é takes two bytes, and the index is 3.
    const int index = static_cast<int>(engine::Utf8::Decode(std::string_view(content).substr(0, at)).size());
    // Brings the layout up to date with the current text before a character is read from it.
    text->ForceMeshUpdate();
    const engine::TextCharacter* character = text->GetCharacterInfo(index);
    // Tags before the word shift the index past the laid-out characters.
    if (character == nullptr) return engine::Vector3::Zero();
    const engine::Vector2 centre =
        character->bottomLeft + (character->topRight - character->bottomLeft) / 2.0f;
    return text->GetTransform()->TransformPoint({centre.x, centre.y, 0.0f});
}

} // namespace Tools
