/*
 * Shows one attribute row, plays its level-up tweens and passes strengthen taps on to its owner.
 * SetData fills the row and stores the id that a later tap reports through
 * OnStrengthBtnClickEvent. The parts are looked up once, by whichever of Awake, SetData or Tween
 * comes first, so the owner may fill a row before it wakes. The two tweens are built on first use,
 * kept for replay and killed in OnDestroy.
 */
#include "screens/items/AttributeItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <utility>

void AttributeItem::Register()
{
    engine::ComponentRegistry::Register<AttributeItem>(
        "AttributeItem", [](AttributeItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void AttributeItem::Awake()
{
    FindParts();
}

void AttributeItem::FindParts()
{
    // The flag also protects the click handler added below: a second pass would add it again, and
    // one tap would then send two strengthen requests.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "StrengthBtn", strengthBtn);
    // The button and its grey effect sit on the same node, hence the same path twice.
    GameHelper::GetILRComponentAtPath(root, "StrengthBtn", strengthGray);
    GameHelper::GetILRComponentAtPath(root, "MaxBtn", maxBtn);
    GameHelper::GetILRComponentAtPath(root, "CostTxt", costTxt);
    GameHelper::GetILRComponentAtPath(root, "LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath(root, "DesTxt", desTxt);
    GameHelper::GetILRComponentAtPath(root, "DesValueTxt", desValueTxt);
    GameHelper::GetILRComponentAtPath(root, "Select", select);
    GameHelper::GetILRComponentAtPath(root, "Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Lock/UnlockTxt", unlockTxt);
    if (unlockTxt != nullptr) lockObj = unlockTxt->GetTransform()->Parent()->GetGameObject();
    if (strengthBtn != nullptr)
    {
        const auto labels = GameHelper::GetILRComponentsInChildren<MyText>(strengthBtn->GetTransform(), true);
        btnTxt = labels.empty() ? nullptr : labels.front();
        strengthBtn->OnClickRefreshDataNotify.Add(
            engine::Action<UIButton*, bool>(this, &AttributeItem::OnStrengthBtnClick));
    }
    if (select != nullptr)
    {
        select->GetGameObject()->SetActive(true);
        GameHelper::Show(select->GetGameObject(), false);
    }
    if (maxBtn != nullptr)
    {
        maxBtn->GetGameObject()->SetActive(true);
        GameHelper::Show(maxBtn->GetGameObject(), false);
    }
}

void AttributeItem::OnDestroy()
{
    // Both tweens are made with auto-kill off, so finishing does not end them. They are killed
    // here so that none goes on driving the transforms of a destroyed row.
    selectTweener.Kill();
    txtTweener.Kill();
}

void AttributeItem::SetData(std::int32_t id, bool unlock, const std::string& unlockDes, std::int32_t lv,
                            const std::string& des, const std::string& desValue, const std::string& cost,
                            std::shared_ptr<engine::Sprite> iconSprite, bool gray, bool isMax)
{
    FindParts();
    m_Id = id;
    // The max mark and the strengthen button exclude each other: isMax shows the first and hides
    // the second.
    if (maxBtn != nullptr) GameHelper::Show(maxBtn->GetGameObject(), isMax);
    if (strengthBtn != nullptr) GameHelper::Show(strengthBtn->GetGameObject(), !isMax);
    if (lockObj != nullptr) GameHelper::Show(lockObj, !unlock);
    if (unlockTxt != nullptr) unlockTxt->SetText(unlockDes);
    if (lvTxt != nullptr) lvTxt->SetText("LV." + std::to_string(lv));
    if (desTxt != nullptr) desTxt->SetText(des);
    if (desValueTxt != nullptr) desValueTxt->SetText(desValue);
    if (costTxt != nullptr) costTxt->SetText(cost);
    // A null sprite keeps the icon already shown, and an unchanged one skips the assignment and
    // the resize to the sprite's own size.
    if (icon != nullptr && iconSprite && iconSprite != icon->Sprite())
    {
        icon->SetSprite(std::move(iconSprite));
        icon->SetNativeSize();
    }
    // Keep this block last, because the return skips whatever follows when the grey state has not
    // changed. curGray starts false, so a first call with gray false leaves the template's colours
    // alone; a later true paints cost and label red, and the next false paints them white.
    if (gray == curGray) return;
    curGray = gray;
    if (strengthGray != nullptr) strengthGray->Gray(gray);
    const engine::Color color = gray ? engine::Color::Red() : engine::Color::White();
    if (costTxt != nullptr) costTxt->SetColor(color);
    if (btnTxt != nullptr) btnTxt->SetColor(color);
}

void AttributeItem::Tween()
{
    FindParts();
    if (select != nullptr)
    {
        engine::Transform* selectTrans = select->GetTransform();
        if (selectTweener)
        {
            selectTweener.Complete(false);
            // Complete leaves the scale at its end value of 1, so it is put back to 0.965 before
            // the replay.
            selectTrans->SetLocalScale(engine::Vector3::One() * SelectFrom);
            selectTweener.Restart();
        }
        else
        {
            selectTrans->SetLocalScale(engine::Vector3::One() * SelectFrom);
            // Auto-kill is off so that the handle stays valid after the end and the next call can
            // restart this tween instead of building another.
            selectTweener = engine::DoScale(selectTrans, 1.0f, SelectSeconds)
                                .SetAutoKill(false)
                                .SetOwner(this)
                                .OnComplete(engine::Action<>(this, &AttributeItem::HideSelect));
        }
    }
    if (desValueTxt != nullptr)
    {
        engine::Transform* txtTrans = desValueTxt->GetTransform();
        txtTrans->SetLocalScale(engine::Vector3::One());
        if (txtTweener)
        {
            txtTweener.Complete(false);
            txtTweener.Restart();
        }
        else
        {
            // The value text jumps to 1.3 times its size and settles back to 1 within 0.2 seconds.
            txtTweener = engine::DoScale(txtTrans, engine::Vector3::One(), TxtSeconds)
                             .From(engine::Vector3::One() * TxtFrom)
                             .SetAutoKill(false)
                             .SetOwner(this);
        }
    }
}

void AttributeItem::HideSelect()
{
    if (select != nullptr) GameHelper::Show(select->GetGameObject(), false);
}

void AttributeItem::OnStrengthBtnClick(UIButton* btn, bool refreshData)
{
    (void)btn;
    // An id of -1 means SetData has not given the row an attribute yet, so there is nothing to
    // request.
    if (m_Id == -1) return;
    // The row changes nothing by itself on a tap; its level and cost stay as they are until
    // SetData is called again.
    if (OnStrengthBtnClickEvent) OnStrengthBtnClickEvent(m_Id, refreshData);
}
