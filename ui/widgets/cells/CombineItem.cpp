/*
 * Looks up eight fixed child names once in Awake and keeps their images in a map, through which
 * SetSprite later reaches each part.
 */
#include "ui/widgets/cells/CombineItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <array>

void CombineItem::Awake()
{
    static constexpr std::array<const char*, 8> Parts = {"100", "200", "300", "310",
                                                         "311", "312", "400", "410"};
    spriteDic.clear();
    for (const char* key : Parts)
    {
        const engine::GameObject* child = GetGameObject()->Find(key);
        engine::Image* image = child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
        // A child without an Image is left out too, so a stored pointer is never null and
        // SetSprite needs no check of its own.
        if (image != nullptr) spriteDic[key] = image;
    }
}

void CombineItem::SetSprite(const std::string& key, std::shared_ptr<engine::Sprite> sprite)
{
    const auto found = spriteDic.find(key);
    if (found == spriteDic.end()) return;
    found->second->SetSprite(std::move(sprite));
}
