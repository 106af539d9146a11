/*
 * Fills a two-text row, a name and its value, from strings the caller has already formatted; the
 * texts are looked up once, by Awake or by the first SetData, whichever comes first.
 */
#include "screens/items/PlayerAttriItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "ui/text/MyText.h"

void PlayerAttriItem::Register()
{
    engine::ComponentRegistry::Register<PlayerAttriItem>(
        "PlayerAttriItem", [](PlayerAttriItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void PlayerAttriItem::Awake()
{
    FindParts();
}

void PlayerAttriItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    GameHelper::GetILRComponentAtPath(GetTransform(), "DesTxt", desTxt);
    GameHelper::GetILRComponentAtPath(GetTransform(), "ValueTxt", valueTxt);
}

void PlayerAttriItem::SetData(const std::string& des, const std::string& valueStr)
{
    // Data may arrive before Awake has run, so the look-up is repeated here; m_Found makes it a
    // no-op afterwards.
    FindParts();
    if (desTxt != nullptr) desTxt->SetText(des);
    if (valueTxt != nullptr) valueTxt->SetText(valueStr);
}
