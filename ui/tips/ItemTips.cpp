/*
 * Builds a fixed set of tip items once in Start and hands them out in turn, so showing a tip
 * creates no objects. ShowTips passes its arguments to the item at m_Index and steps on.
 */
#include "ui/tips/ItemTips.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/tips/ItemTipsItem.h"

void ItemTips::Start()
{
    for (std::int32_t i = 0; i < m_PoolCount; ++i)
    {
        engine::GameObject* copy = m_TemplateCopy.Instantiate(GetGameObject());
        // The ring is then shorter than m_PoolCount; ShowTips wraps on the real size, and does
        // nothing if it is empty.
        if (copy == nullptr) break;
        copy->SetActive(false);
        if (auto* item = copy->GetComponent<ItemTipsItem>())
            m_Items.push_back(item);
        else
            engine::Log::Error("ItemTips: the item template has no ItemTipsItem");
    }
}

void ItemTips::ShowTips(std::shared_ptr<engine::Sprite> sprite, std::int32_t Count, std::int32_t produce,
                        engine::Vector3 position)
{
    if (m_Items.empty()) return;
    // Wrapped before use, not after the step: after the twentieth tip of 20 m_Index is 20, and the
    // next call turns it back to 0.
    if (m_Index >= static_cast<std::int32_t>(m_Items.size())) m_Index = 0;
    m_Items[static_cast<std::size_t>(m_Index)]->ShowTips(std::move(sprite), Count, produce, position);
    ++m_Index;
}

void ItemTips::Register()
{
    engine::ComponentRegistry::Register<ItemTips>(
        "ItemTips",
        [](ItemTips& tips, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            tips.m_TemplateCopy = TemplateCopy::FromReference(s, "m_Template");
            refs.BindComponent<ItemTipsItem>(s, "m_Template",
                                             [&tips](ItemTipsItem* item) { tips.m_Template = item; });
        });
}
