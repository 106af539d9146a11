/*
 * Switches a cell's frame between two sprites that are read from pattern images when the cell is
 * created. Awake and Select both pass through EnsureCreated, so the sprites are in place whichever
 * comes first; derived cells extend the step by overriding OnCreate.
 */
#include "screens/items/SelectCommonItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void SelectCommonItem::Register()
{
    engine::ComponentRegistry::Register<SelectCommonItem>(
        "SelectCommonItem", [](SelectCommonItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void SelectCommonItem::Awake()
{
    EnsureCreated();
}

void SelectCommonItem::EnsureCreated()
{
    if (m_Created) return;
    // Set before OnCreate runs, because OnCreate calls Select, which calls EnsureCreated again;
    // set afterwards, the two would recurse without end.
    m_Created = true;
    OnCreate();
}

void SelectCommonItem::OnCreate()
{
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Item", item);
    engine::Image* pattern = nullptr;
    GameHelper::GetILRComponentAtPath(root, "ItemNormal", pattern);
    normalFrame = pattern != nullptr ? pattern->Sprite() : nullptr;
    GameHelper::GetILRComponentAtPath(root, "ItemSelected", pattern);
    selectedFrame = pattern != nullptr ? pattern->Sprite() : nullptr;
    // Creation therefore ends with the cell active and in its normal frame, as Select also
    // activates the object.
    Select(false);
}

void SelectCommonItem::Select(bool selected)
{
    EnsureCreated();
    Active(true);
    if (item != nullptr) item->SetSprite(selected ? selectedFrame : normalFrame);
}

void SelectCommonItem::Active(bool active)
{
    GetGameObject()->SetActive(active);
}
