/*
 * Turns combat-power change events into tips drawn from a small pool. ShowTip takes an idle tip
 * from m_Items or clones the template while the limit allows, and the callback handed to the tip
 * puts it back in the queue. The queue therefore holds idle tips, not the ones on show.
 */
#include "battle/hud/BattleValueItemCtrl.h"

#include "core/events/EventManager.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/tips/TipItem.h"

#include <utility>

void BattleValueItemCtrl::Register()
{
    engine::ComponentRegistry::Register<BattleValueItemCtrl>(
        "BattleValueItemCtrl",
        [](BattleValueItemCtrl& ctl, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            // The same reference serves two uses: m_TipCopy makes the clones, while tipItem gives
            // the object to hide and the parent the clones go under.
            ctl.m_TipCopy = TemplateCopy::FromReference(s, "tipItem");
            refs.BindObject(s, "tipItem", [&ctl](engine::GameObject* o) { ctl.tipItem = o; });
        });
}

void BattleValueItemCtrl::Awake()
{
    tipEvent = LumoFrameWork::EventManager::BattleValueChangeTipEvent.Connect(
        [this](std::string info, std::string nowInfo, bool up)
        { ShowTip(std::move(info), std::move(nowInfo), up); });
    m_Items.clear();
    // The event is already connected here, so without a template ShowTip still gets called and
    // drops the change at its own tipItem check.
    if (tipItem == nullptr)
    {
        engine::Log::Error("BattleValueItemCtrl: no tipItem; no combat-power tip is shown");
        return;
    }
    tipItem->SetActive(true);
    GameHelper::Show(tipItem, false);
}

void BattleValueItemCtrl::OnDestroy()
{
    tipEvent.Disconnect();
}

void BattleValueItemCtrl::ShowTip(std::string info, std::string nowInfo, bool up)
{
    TipItem* tip = nullptr;
    // A queued handle whose tip has been destroyed yields null and is thrown away, so the loop
    // ends with a live tip or an empty queue.
    while (tip == nullptr && !m_Items.empty())
    {
        tip = m_Items.front().Get();
        m_Items.pop_front();
    }
    if (tip == nullptr)
    {
        // Two copies at most: a third change while both show is dropped.
        if (maxLimit || tipItem == nullptr) return;
        engine::Transform* parent = tipItem->GetTransform()->Parent();
        engine::GameObject* made =
            m_TipCopy.Instantiate(parent != nullptr ? parent->GetGameObject() : nullptr);
        tip = made != nullptr ? made->GetComponent<TipItem>() : nullptr;
        // Counted before the result is checked, so a template that makes no TipItem is tried twice
        // at most: hadIndex goes to 1, then to 2, which sets maxLimit.
        ++hadIndex;
        if (hadIndex > 1) maxLimit = true;
        if (tip == nullptr)
        {
            engine::Log::Error("BattleValueItemCtrl.ShowTip: the tip template made no TipItem");
            return;
        }
    }
    GameHelper::Show(tip->GetGameObject(), true);
    // The callback keeps a handle instead of the raw pointer, so a tip destroyed before it runs is
    // not queued again.
    const engine::Handle<TipItem> handle(tip);
    tip->Show(info, nowInfo,
              engine::Action<>(
                  [this, handle]
                  {
                      if (handle.Get() != nullptr) m_Items.push_back(handle);
                  }),
              up ? upColor : downColor, up);
}
