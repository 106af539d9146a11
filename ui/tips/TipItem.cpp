/*
 * Plays floating tips: a plain text that rises, or a change from an old value to a new one with
 * popping texts and a flash. Awake records the resting place and looks up the decorations by name,
 * so it has to run before either Show. Both Show overloads share lastSequence, which is built once
 * and then restarted. A finished rise goes through Finished to Reset and the callback, while
 * LateUpdate calls Reset alone once the deadline has passed.
 */
#include "ui/tips/TipItem.h"

#include "core/helpers/ToolsNotify.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/text/MyText.h"

namespace
{

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The root's own name is not tested; the result is null when nothing matches.
engine::GameObject* FindByName(engine::GameObject* root, std::string_view name)
{
    for (engine::GameObject* child : root->Children())
    {
        if (child->Name() == name) return child;
        if (engine::GameObject* deeper = FindByName(child, name)) return deeper;
    }
    return nullptr;
}

// Shrinks the text from 1.3 times its scale back to the scale it has now, so it must be built
// while the text is at rest. Auto-kill is off so that the finished tween stays active and can be
// restarted.
engine::TweenHandle Pop(MyText* text, float seconds)
{
    engine::Transform* trans = text->GetTransform();
    const engine::Vector3 own = trans->LocalScale();
    return engine::DoScale(trans, own, seconds)
        .From(own * 1.3f)
        .SetEase(engine::Ease::InOutCubic)
        .SetAutoKill(false);
}

} // namespace

void TipItem::Awake()
{
    const engine::Vector3 local = GetTransform()->LocalPosition();
    // The z is dropped, so each return to startPos also puts the tip at local z 0.
    startPos = engine::Vector3(local.x, local.y, 0.0f);
    engine::GameObject* self = GetGameObject();
    if (engine::GameObject* flash = FindByName(self, "zhanli"))
        zhanli = engine::Handle<engine::SkeletonGraphic>(flash->GetComponent<engine::SkeletonGraphic>());
    if (engine::GameObject* up = FindByName(self, "UpBg"))
        upBg = engine::Handle<engine::Transform>(up->GetTransform());
    if (engine::GameObject* down = FindByName(self, "DownBg"))
    {
        downBg = engine::Handle<engine::Transform>(down->GetTransform());
        GameHelper::Show(down, false);
    }
}

void TipItem::Show(const std::string& info, engine::Action<> callBack)
{
    m_LastShowTime = engine::Time::RealtimeSinceStartup() + SafetySeconds;
    if (tip != nullptr) tip->SetText(info);
    // Puts the tip back at its resting place before the rise starts, since the last one may have
    // left it higher up.
    GetTransform()->SetLocalPosition(startPos);
    // With auto-kill off a finished sequence still counts as active, so later calls end here and
    // their callBack is not stored.
    if (lastSequence.IsActive())
    {
        lastSequence.Restart(true);
        return;
    }
    m_FinishCallBack = std::move(callBack);
    lastSequence = engine::CreateSequence();
    lastSequence.Append(engine::DoLocalMoveY(GetTransform(), 800.0f, 0.8f))
        .SetDelay(0.3f)
        .SetAutoKill(false)
        .SetTarget(this)
        .OnComplete([this] { Finished(); });
}

void TipItem::Show(const std::string& lastInfo, const std::string& nowInfo, engine::Action<> callBack,
                   engine::Color color, bool up)
{
    m_LastShowTime = engine::Time::RealtimeSinceStartup() + SafetySeconds;
    if (tip != nullptr) tip->SetText(lastInfo);
    // One background shows at a time: up true shows upBg and hides downBg, up false the reverse.
    if (engine::Transform* bg = upBg.Get()) GameHelper::Show(bg->GetGameObject(), up);
    if (engine::Transform* bg = downBg.Get()) GameHelper::Show(bg->GetGameObject(), !up);
    if (tipNow != nullptr)
    {
        tipNow->SetText(nowInfo);
        tipNow->SetColor(color);
    }
    GetTransform()->SetLocalPosition(startPos);

    if (tipTween.IsActive())
        tipTween.Restart();
    else if (tip != nullptr)
        tipTween = Pop(tip, 0.2f).SetTarget(this);
    if (tipNowTween.IsActive())
        tipNowTween.Restart();
    else if (tipNow != nullptr)
        tipNowTween = Pop(tipNow, 0.3f).SetTarget(this).OnComplete([this] { PlayFlash(); });

    if (lastSequence.IsActive())
    {
        lastSequence.Restart(true);
        return;
    }
    m_FinishCallBack = std::move(callBack);
    lastSequence = engine::CreateSequence();
    // The second step covers one unit in 0.2 s, so the tip all but rests at 300 before it hides.
    // With the 0.3 s delay the whole takes 0.8 s, well inside SafetySeconds.
    lastSequence.Append(engine::DoLocalMoveY(GetTransform(), 300.0f, 0.3f))
        .Append(engine::DoLocalMoveY(GetTransform(), 301.0f, 0.2f))
        .SetDelay(0.3f)
        .SetAutoKill(false)
        .SetTarget(this)
        .OnComplete([this] { Finished(); });
}

void TipItem::PlayFlash()
{
    engine::SkeletonGraphic* flash = zhanli.Get();
    if (flash == nullptr) return;
    GameHelper::Show(flash->GetGameObject(), true);
    if (engine::AnimationState* state = flash->GetAnimationState())
    {
        state->SetTimeScale(1.0f);
        // The last argument makes the animation loop; it goes on until Reset hides the flash.
        state->SetAnimation(0, "Effect", true);
    }
}

void TipItem::Reset()
{
    // Clearing the deadline keeps LateUpdate from resetting again on every later frame.
    m_LastShowTime = -1.0;
    if (engine::SkeletonGraphic* flash = zhanli.Get()) GameHelper::Show(flash->GetGameObject(), false);
    GameHelper::Show(GetGameObject(), false);
    GetTransform()->SetLocalPosition(startPos);
}

void TipItem::Finished()
{
    // Reset comes before the callback: a callback that shows this tip again would otherwise have
    // its new deadline and position wiped.
    Reset();
    Tools::Notify(m_FinishCallBack);
}

void TipItem::LateUpdate()
{
    if (m_LastShowTime > 0.0 && m_LastShowTime <= engine::Time::RealtimeSinceStartup()) Reset();
}

void TipItem::Register()
{
    engine::ComponentRegistry::Register<TipItem>(
        "TipItem",
        [](TipItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            // Both texts are optional; a template without tipNow still works for the plain text
            // tip.
            refs.BindComponent<MyText>(s, "tip", [&item](MyText* text) { item.tip = text; });
            refs.BindComponent<MyText>(s, "tipNow", [&item](MyText* text) { item.tipNow = text; });
        });
}
