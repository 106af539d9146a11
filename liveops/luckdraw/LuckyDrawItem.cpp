/*
 * Fills one reward slot: Awake looks up the icon and count components by child path, and SetData
 * then writes a sprite and a text such as "x5" into them, skipping whichever component is null.
 */
#include "liveops/luckdraw/LuckyDrawItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"

void LuckyDrawItem::Register()
{
    engine::ComponentRegistry::Register<LuckyDrawItem>("LuckyDrawItem");
}

void LuckyDrawItem::Awake()
{
    GameHelper::GetILRComponentAtPath<engine::Image>(GetTransform(), "RewardIcon", RewardIcon);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "NumTxt", NumTxt);
}

void LuckyDrawItem::SetData(std::shared_ptr<engine::Sprite> icon, double count)
{
    if (RewardIcon != nullptr) RewardIcon->SetSprite(std::move(icon));
    if (NumTxt != nullptr) NumTxt->SetText("x" + GameHelper::ToString(count));
}
