/*
 * Shows text tips and reward bubbles in answer to two events that Awake connects and OnDestroy
 * drops. A text tip runs on a copy of the template: ShowTip takes a free copy from m_Items or
 * makes a new one until the limit is reached, and the copy's end callback returns it through
 * GiveBack. The reward bubble is one fixed object, filled with what the installed describer says
 * of the reward, so SetRewardDescriber has to run before the first reward tip.
 */
#include "ui/tips/TipPanelView.h"

#include "core/events/EventManager.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tables/rules/GameHelperAtlas.h"
#include "engine/graphics/SpriteAtlas.h"
#include "ui/tips/RewardTipItem.h"
#include "ui/tips/TipItem.h"

namespace
{

// The function-local static is built on first use, so a describer can be installed at any point of
// start-up. It begins empty, which ShowRewardTip tests for.
TipPanelView::RewardDescriber& Describer()
{
    static TipPanelView::RewardDescriber describer;
    return describer;
}

} // namespace

void TipPanelView::SetRewardDescriber(RewardDescriber describer)
{
    Describer() = std::move(describer);
}

void TipPanelView::Awake()
{
    // Dropping old connections first keeps a repeated Awake from answering one event twice.
    m_Connections.clear();
    m_Connections.push_back(LumoFrameWork::EventManager::TipEvent.Connect(
        engine::Action<std::string>(this, &TipPanelView::ShowTip)));
    m_Connections.push_back(LumoFrameWork::EventManager::RewardTipEvent.Connect(
        engine::Action<engine::Vector2, RewardInfo*>(this, &TipPanelView::ShowRewardTip)));
    m_Items.clear();
    for (engine::GameObject* shown : {tipItem, rewardTipItem})
    {
        if (shown == nullptr) continue;
        shown->SetActive(true);
        GameHelper::Show(shown, false);
    }
}

void TipPanelView::OnDestroy()
{
    m_Connections.clear();
}

void TipPanelView::ShowTip(std::string info)
{
    TipItem* item = nullptr;
    while (item == nullptr && !m_Items.empty())
    {
        // A waiting item may have been destroyed; its handle then gives null and the next one is
        // tried.
        item = m_Items.front().Get();
        m_Items.pop_front();
    }
    if (item == nullptr)
    {
        // Texts are not queued: with both items busy the tip is lost.
        if (maxLimit || tipItem == nullptr) return;
        engine::GameObject* copy = m_TipItemCopy.Instantiate(tipItem->Parent());
        if (copy == nullptr) return;
        item = copy->GetComponent<TipItem>();
        if (item == nullptr)
        {
            engine::Log::Error("TipPanelView: the tip template has no TipItem; the tip is dropped");
            engine::GameObject::Destroy(copy);
            return;
        }
        copy->SetActive(true);
        ++hadIndex;
        // The first copy gives 1 > 1, false; the second gives 2 > 1, true, and no more are made.
        // Failed copies return above without being counted.
        maxLimit = hadIndex > 1;
    }
    GameHelper::Show(item->GetGameObject(), true);
    // Handles, not raw pointers, because the view or the item may be gone when the tip ends; the
    // callback then does nothing.
    engine::Handle<TipPanelView> self(this);
    engine::Handle<TipItem> handle(item);
    item->Show(info,
               [self, handle]
               {
                   TipPanelView* view = self.Get();
                   TipItem* live = handle.Get();
                   if (view != nullptr && live != nullptr) view->GiveBack(live);
               });
}

void TipPanelView::GiveBack(TipItem* item)
{
    m_Items.push_back(engine::Handle<TipItem>(item));
}

void TipPanelView::ShowRewardTip(engine::Vector2 pos, RewardInfo* info)
{
    if (info == nullptr || rewardTipItem == nullptr) return;
    if (GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon) == nullptr) return;
    const RewardDescriber& describe = Describer();
    if (!describe)
    {
        engine::Log::Error("TipPanelView.ShowRewardTip: no reward describer is installed");
        return;
    }
    const std::optional<RewardTipText> text = describe(*info);
    // The describer can decline a reward by returning no value; the bubble is then left as it was.
    if (!text) return;
    RewardTipItem* bubble = rewardTipItem->GetComponent<RewardTipItem>();
    if (bubble == nullptr)
    {
        engine::Log::Error("TipPanelView.ShowRewardTip: the reward bubble has no RewardTipItem");
        return;
    }
    auto atlas = GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon);
    bubble->SetData(text->name, atlas->GetSprite(text->icon), text->des);
    bubble->SetAnglePos(engine::Vector3(pos.x, pos.y, 0.0f));
}

void TipPanelView::Register()
{
    engine::ComponentRegistry::Register<TipPanelView>(
        "TipPanelView",
        [](TipPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            // The same setting is read twice: as the source of the copies and as the object whose
            // parent they are placed under.
            view.m_TipItemCopy = TemplateCopy::FromReference(s, "tipItem");
            refs.BindObject(s, "tipItem", [&view](engine::GameObject* o) { view.tipItem = o; });
            refs.BindObject(s, "rewardTipItem", [&view](engine::GameObject* o) { view.rewardTipItem = o; });
        });
}
