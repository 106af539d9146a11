/*
 * Runs bursts of reward icons from a gain to the counter and recycles the icons. FloatTo takes
 * icons from the pool, tweens each to a random spot near the start and, when that tween completes,
 * starts the icon's own arc flight; the landing callback ends in Land, which hides the icon and
 * puts it back in the pool. The burst tweens are kept per icon in floatTweenDic for later bursts.
 * Awake needs ItemPrefab and InitCount to be set already, as it hides the one and fills the pool
 * by the other.
 */
#include "ui/fly/UIFloatItemsCtl.h"

#include "core/ActionExtentions.h"
#include "core/GameEnum.h"
#include "core/helpers/ToolsRandom.h"
#include "core/helpers/ToolsScene.h"
#include "core/helpers/UniformRandom.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "ui/fly/UIFloatItem.h"

#include <algorithm>
#include <string>

void UIFloatItemsCtl::Awake()
{
    floatTweenDic.clear();
    if (ItemPrefab != nullptr) GameHelper::Show(ItemPrefab, false);
    canvas = GetGameObject()->GetComponent<engine::Canvas>();
    for (std::int32_t i = 0; i < InitCount; ++i)
        if (UIFloatItem* item = GetNew()) pools.push_back(engine::Handle<UIFloatItem>(item));
}

UIFloatItem* UIFloatItemsCtl::GetNew()
{
    if (ItemPrefab == nullptr) return nullptr;
    engine::GameObject* copy = m_ItemCopy.Instantiate(nullptr);
    if (copy == nullptr) return nullptr;
    copy->GetTransform()->SetPosition(engine::Vector3::Zero());
    copy->GetTransform()->SetRotation(engine::Quaternion::Identity());
    copy->SetName("Float" + std::to_string(index));
    Tools::SetParent(copy->GetTransform(), ItemPrefab->GetTransform()->Parent());
    UIFloatItem* item = copy->GetComponent<UIFloatItem>();
    GameHelper::Show(copy, false);
    // Only controllers whose object name contains "Gem" advance the shared number, so icons made
    // by others can carry equal names; names are not a key to look icons up by.
    if (GetGameObject()->Name().find("Gem") != std::string::npos) ++index;
    return item;
}

// The pool holds handles, so an icon destroyed while it rested comes back as null and is thrown
// away here until a live one turns up.
UIFloatItem* UIFloatItemsCtl::GetUseful()
{
    while (!pools.empty())
    {
        UIFloatItem* item = pools.front().Get();
        pools.pop_front();
        if (item != nullptr) return item;
    }
    return GetNew();
}

void UIFloatItemsCtl::SetOrder(bool normal)
{
    if (canvas == nullptr) return;
    const engine::Canvas* root = canvas->RootCanvas();
    const int order = root != nullptr ? root->SortingOrder() : canvas->SortingOrder();
    // A root order of 10 gives 12 for normal and 8 otherwise.
    canvas->SetSortingOrder(order + (normal ? 2 : -2));
}

void UIFloatItemsCtl::FloatTo(std::int32_t count, engine::Vector3 startPos, engine::Vector3 endPos,
                              float duration, engine::Action<> finish, bool isTop, float offsetHigh,
                              bool autoRecoverOrder)
{
    if (canvas != nullptr)
        canvas->SetSortingLayerName(
            GameEnum::ToString(isTop ? GameEnum::SortingLayer::TopUI : GameEnum::SortingLayer::UI));
    count = std::min(count, InitCount);
    if (count <= 0)
    {
        // Nothing flies; the caller still goes on.
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    // Flight times grow by one interval per icon so that they land in turn: a duration of 1 with 5
    // icons gives flights of 0.2, 0.4, 0.6, 0.8 and 1.0 seconds, each after its own pop-out.
    const float interval = duration / static_cast<float>(count);
    for (std::int32_t i = 0; i < count; ++i)
    {
        UIFloatItem* item = GetUseful();
        if (item == nullptr) continue;
        engine::Transform* trans = item->GetTransform();
        GameHelper::Show(item->GetGameObject(), true);
        trans->SetPosition(startPos);
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be up to the compiler, and a seeded generator could scatter the icons differently.
        const float r1 = Draw(-1.0f, 1.0f);
        const float r2 = Draw(-1.0f, 1.0f);
        const engine::Vector3 burst = startPos + engine::Vector3(r1, r2, 0.0f);

        // The callbacks run frames later, when the controller or the icon may be gone, so they
        // hold handles and test them instead of keeping raw pointers.
        engine::Handle<UIFloatItemsCtl> self(this);
        engine::Handle<UIFloatItem> icon(item);
        const float flight = interval * static_cast<float>(i + 1);
        const engine::Action<> flyOn =
            [self, icon, burst, endPos, flight, offsetHigh, i, count, finish, autoRecoverOrder]
        {
            UIFloatItemsCtl* ctl = self.Get();
            UIFloatItem* live = icon.Get();
            if (ctl == nullptr || live == nullptr) return;
            live->FloatTo(
                burst, endPos, flight,
                [self, icon, i, count, finish, autoRecoverOrder]
                {
                    UIFloatItemsCtl* owner = self.Get();
                    UIFloatItem* landed = icon.Get();
                    if (owner != nullptr && landed != nullptr)
                        owner->Land(landed, i, count, finish, autoRecoverOrder);
                },
                offsetHigh + ctl->Draw(0.0f, 1.0f), 0.0f);
        };

        // SetAutoKill(false) below keeps a finished tween for reuse. On reuse the start, the end
        // and the completion are all set again, because the old ones belong to the icon's previous
        // burst: its place, its target and its finish.
        auto kept = floatTweenDic.find(item);
        if (kept != floatTweenDic.end() && kept->second.IsActive())
        {
            kept->second.ChangeStartValue(trans->Position()).ChangeEndValue(burst).OnComplete(flyOn);
            kept->second.Restart();
        }
        else
        {
            engine::TweenHandle move = engine::DoMove(trans, burst, BurstSeconds)
                                           .SetDelay(BurstStagger * static_cast<float>(i))
                                           .SetAutoKill(false)
                                           .OnComplete(flyOn);
            floatTweenDic[item] = move;
        }
    }
}

// Scales the bounds to whole thousandths and back: for -1 to 1 the generator draws from -1000 to
// 1000, and a draw of 250 returns 0.25.
float UIFloatItemsCtl::Draw(float min, float max)
{
    if (cosmeticRandom == nullptr) return Tools::RandomFloat(min, max, false);
    // The same steps of 0.001 as Tools::RandomFloat.
    const auto low = static_cast<std::int32_t>(min * 1000.0f);
    const auto high = static_cast<std::int32_t>(max * 1000.0f);
    return static_cast<float>(cosmeticRandom->Range(low, high)) / 1000.0f;
}

void UIFloatItemsCtl::Land(UIFloatItem* item, std::int32_t i, std::int32_t count,
                           const engine::Action<>& finish, bool autoRecoverOrder)
{
    // The finish runs while the landed icon is still outside the pool, so a burst started from it
    // cannot pick up this icon, which is hidden just after.
    if (i == 0) ActionExtentions::SafeInvoke(finish);
    if (i == count - 1 && count >= 2 && autoRecoverOrder && canvas != nullptr)
        canvas->SetSortingLayerName(GameEnum::ToString(GameEnum::SortingLayer::UI));
    GameHelper::Show(item->GetGameObject(), false);
    pools.push_back(engine::Handle<UIFloatItem>(item));
}

void UIFloatItemsCtl::Register()
{
    engine::ComponentRegistry::Register<UIFloatItemsCtl>(
        "UIFloatItemsCtl",
        [](UIFloatItemsCtl& ctl, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            // The same setting is read twice: m_ItemCopy makes the copies, while ItemPrefab is the
            // object in the scene that Awake hides and whose parent the copies join.
            ctl.m_ItemCopy = TemplateCopy::FromReference(s, "ItemPrefab");
            refs.BindObject(s, "ItemPrefab", [&ctl](engine::GameObject* o) { ctl.ItemPrefab = o; });
            ctl.InitCount = s.GetInt("InitCount", ctl.InitCount);
        });
}
