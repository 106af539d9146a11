/*
 * Fills and places a bubble that describes a reward. SetData writes the name, description and
 * icon, while SetAnglePos shows the bubble and lays it out around a world point; neither calls the
 * other. The close button leads through OnCloseClick to _show, which hides the bubble and leaves
 * its contents as they were.
 */
#include "ui/tips/RewardTipItem.h"

#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void RewardTipItem::Awake()
{
    // Nothing in the game hides the bubble again; its own button does.
    if (closeTipBtn != nullptr)
        m_CloseClick =
            closeTipBtn->OnClickNotify.Connect(engine::Action<UIButton*>(this, &RewardTipItem::OnCloseClick));
}

void RewardTipItem::OnDestroy()
{
    // The button holds a callback bound to this item, so the connection must not outlast it.
    m_CloseClick.Disconnect();
}

void RewardTipItem::OnCloseClick(UIButton*)
{
    _show(false);
}

void RewardTipItem::SetData(const std::string& name, std::shared_ptr<engine::Sprite> iconSprite,
                            const std::string& des)
{
    if (nameText != nullptr) nameText->SetText(name);
    if (desText != nullptr) desText->SetText(des);
    if (icon != nullptr) icon->SetSprite(std::move(iconSprite));
    if (_GraphicRaycaster != nullptr) _GraphicRaycaster->SetEnabled(true);
}

void RewardTipItem::SetAnglePos(engine::Vector3 pos)
{
    _show(true);
    // The bubble is already shown here; without both parts it keeps its earlier layout.
    if (angleObj == nullptr || tipRootObj == nullptr) return;
    engine::Transform* angle = angleObj->GetTransform();
    engine::Transform* bubble = tipRootObj->GetTransform();
    angle->SetPosition(pos);
    bubble->SetPosition(pos);
    // The world point is turned into local coordinates by placing the bubble on it and reading
    // back. The pointer takes its place from the same value, so both objects need the same parent
    // space.
    engine::Vector3 local = bubble->LocalPosition();
    // Done before local.x changes, so the pointer keeps the x of the point while the bubble slides
    // aside.
    angle->SetLocalPosition(local + engine::Vector3(0.0f, 40.0f, 0.0f));
    // The bands include their ends: -540 to -180 moves right by 80, 180 to 540 moves left by 80,
    // or by 130 from 400 on. So -300 becomes -220, 300 becomes 220 and 450 becomes 320; an x
    // outside both bands stays.
    if (local.x >= -540.0f && local.x <= -180.0f)
        local.x += 80.0f;
    else if (local.x >= 180.0f && local.x <= 540.0f)
        local.x -= local.x < 400.0f ? 80.0f : 130.0f;
    local.y += 40.0f;
    bubble->SetLocalPosition(local);
}

void RewardTipItem::_show(bool show)
{
    GameHelper::Show(GetGameObject(), show);
}

void RewardTipItem::Register()
{
    engine::ComponentRegistry::Register<RewardTipItem>(
        "RewardTipItem",
        [](RewardTipItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            refs.BindComponent<engine::Image>(s, "icon", [&item](engine::Image* c) { item.icon = c; });
            refs.BindComponent<MyText>(s, "desText", [&item](MyText* c) { item.desText = c; });
            refs.BindComponent<MyText>(s, "nameText", [&item](MyText* c) { item.nameText = c; });
            refs.BindObject(s, "angleObj", [&item](engine::GameObject* o) { item.angleObj = o; });
            refs.BindObject(s, "tipRootObj", [&item](engine::GameObject* o) { item.tipRootObj = o; });
            refs.BindComponent<UIButton>(s, "closeTipBtn", [&item](UIButton* c) { item.closeTipBtn = c; });
            refs.BindComponent<engine::GraphicRaycaster>(
                s, "_GraphicRaycaster", [&item](engine::GraphicRaycaster* c) { item._GraphicRaycaster = c; });
        });
}
