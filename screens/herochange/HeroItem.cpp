/*
 * Fills one hero cell from values its caller hands over and passes a click back as the hero's id.
 * The parts are looked up by child path once, by whichever of Awake and SetData runs first, and a
 * part that is not there has its step skipped. SetData stores the id and the callback, and a later
 * click on the button reads both, so the cell answers for the hero it was last given.
 */
#include "screens/herochange/HeroItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <utility>

void HeroItem::Register()
{
    engine::ComponentRegistry::Register<HeroItem>("HeroItem");
}

void HeroItem::Awake()
{
    FindParts();
}

void HeroItem::FindParts()
{
    if (m_Found) return;
    // Set before the lookups: a second call returns above and cannot connect the button again, but
    // a part missing now is not looked for later.
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Icon", icon);
    // The same child as the line before: Image and GrayComp sit side by side on "Icon".
    GameHelper::GetILRComponentAtPath(root, "Icon", iconGray);
    GameHelper::GetILRComponentAtPath(root, "QualityIcon", qualityIcon);
    if (const engine::Transform* mark = root->Find("Select")) select_ = mark->GetGameObject();
    GameHelper::GetILRComponentAtPath(root, "LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath(root, "NoHaveLabel", noHaveLabel);
    GameHelper::GetILRComponentAtPath(root, "EquippedLabel", equippedLabel);
    GameHelper::GetILRComponentAtPath(root, "NameTxt", nameTxt);
    itemBtn = GameHelper::GetILRComponent<UIButton>(root);
    if (itemBtn != nullptr) m_Click = itemBtn->OnClickNotify.Connect([this](UIButton*) { OnItemClick(); });
}

void HeroItem::SetData(std::int32_t heroId, std::shared_ptr<engine::Sprite> iconSprite,
                       std::shared_ptr<engine::Sprite> qualitySprite, const std::string& name,
                       const std::string& lv, bool lvMax, bool select, bool isEquipped, bool isHave,
                       engine::Action<std::int32_t> itemClickCbk)
{
    FindParts();
    id = heroId;
    if (icon != nullptr) icon->SetSprite(std::move(iconSprite));
    // Both ways: a cell is filled again after the hero was bought.
    if (iconGray != nullptr) iconGray->Gray(!isHave);
    if (qualityIcon != nullptr)
    {
        qualityIcon->SetSprite(std::move(qualitySprite));
        // Takes the size from the sprite, so it has to follow SetSprite.
        qualityIcon->SetNativeSize();
    }
    if (select_ != nullptr) GameHelper::Show(select_, select);
    if (nameTxt != nullptr) nameTxt->SetText(name);
    if (lvTxt != nullptr)
    {
        // At the top level lv is ignored: "30" with lvMax set shows "MAX".
        lvTxt->SetText(lvMax ? "MAX" : lv);
        GameHelper::Show(lvTxt->GetGameObject(), isHave);
    }
    if (noHaveLabel != nullptr) GameHelper::Show(noHaveLabel->GetGameObject(), !isHave);
    if (equippedLabel != nullptr) GameHelper::Show(equippedLabel->GetGameObject(), isEquipped);
    // Replaced on each fill, so a reused cell drops the previous caller's callback.
    OnItemClickEvent = std::move(itemClickCbk);
}

void HeroItem::OnItemClick()
{
    if (id == -1) return;
    if (OnItemClickEvent) OnItemClickEvent(id);
}
