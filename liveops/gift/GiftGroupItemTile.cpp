/*
 * Finds the row's two texts by child path and fills them, whichever comes first, waking or
 * SetData.
 */
#include "liveops/gift/GiftGroupItemTile.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/text/MyText.h"

void GiftGroupItemTile::Register()
{
    engine::ComponentRegistry::Register<GiftGroupItemTile>("GiftGroupItemTile");
}

void GiftGroupItemTile::Awake()
{
    FindParts();
}

void GiftGroupItemTile::FindParts()
{
    // The flag is set before the lookup, so a text missing at that moment stays null and is not
    // searched for again.
    if (m_Found) return;
    m_Found = true;
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "Title/TitleTxt", titleTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "Title/DailyResetTimeTxt", resetTimeTxt);
}

void GiftGroupItemTile::SetData(const std::string& title, const std::string& resetTime)
{
    FindParts();
    if (titleTxt != nullptr) titleTxt->SetText(title);
    if (resetTimeTxt != nullptr) resetTimeTxt->SetText(resetTime);
}
