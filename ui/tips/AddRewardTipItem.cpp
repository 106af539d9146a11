/*
 * Fills a reward tip with an icon, a count and an optional bonus, then floats it up from a world
 * point. SetData writes the contents only; SetPos makes the tip visible and starts the rise, so a
 * caller normally uses them in that order. When the rise completes, the tip hides itself and can
 * be filled again.
 */
#include "ui/tips/AddRewardTipItem.h"

#include "core/helpers/NumberText.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"

namespace
{

std::string Plain(double value)
{
    std::string text;
    NumberText::AppendGeneral(text, value, 15);
    return text;
}

} // namespace

void AddRewardTipItem::SetData(std::shared_ptr<engine::Sprite> iconSprite, double count, double buff)
{
    if (icon != nullptr) icon->SetSprite(std::move(iconSprite));
    if (coutTxt != nullptr) coutTxt->SetText("+" + Plain(count));
    // With count 200 and buff 0.5 the texts are "+200", "+" and "100". With buff 0 both bonus
    // texts are emptied, since a reused tip may still hold the last bonus.
    if (buff == 0.0)
    {
        if (addText != nullptr) addText->SetText("");
        if (buffTxt != nullptr) buffTxt->SetText("");
        return;
    }
    if (buffTxt != nullptr) buffTxt->SetText(Plain(count * buff));
    if (addText != nullptr) addText->SetText("+");
}

void AddRewardTipItem::SetPos(engine::Vector2 pos)
{
    _show(true);
    engine::Transform* trans = GetTransform();
    trans->SetPosition(engine::Vector3(pos.x, pos.y, 0.0f));
    // Stops the previous rise, which would otherwise keep writing the same y as the new one.
    myTweener.Kill();
    // The target is read after SetPosition because it is relative to the new place in the parent's
    // space: a local y of 120 rises to 170.
    myTweener = engine::DoLocalMoveY(trans, trans->LocalPosition().y + 50.0f, RiseSeconds)
                    .OnComplete(
                        [this]
                        {
                            GetTransform()->SetPosition(engine::Vector3::Zero());
                            _show(false);
                        });
}

void AddRewardTipItem::_show(bool show)
{
    GameHelper::Show(GetGameObject(), show);
}

void AddRewardTipItem::Register()
{
    engine::ComponentRegistry::Register<AddRewardTipItem>(
        "AddRewardTipItem",
        [](AddRewardTipItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            // These pointers stay null when nothing is bound to them, which is why SetData tests
            // each one before use.
            refs.BindComponent<engine::Image>(s, "icon", [&item](engine::Image* c) { item.icon = c; });
            refs.BindComponent<MyText>(s, "coutTxt", [&item](MyText* c) { item.coutTxt = c; });
            refs.BindComponent<MyText>(s, "buffTxt", [&item](MyText* c) { item.buffTxt = c; });
            refs.BindComponent<MyText>(s, "addText", [&item](MyText* c) { item.addText = c; });
        });
}
