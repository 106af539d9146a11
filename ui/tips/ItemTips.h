#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "ui/panels/TemplateCopy.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Sprite;
}

class ItemTipsItem;

// A ring of 20 gain tips: each new tip takes the next item, even one still rising.
class ItemTips : public engine::Component
{
public:
    // Template setting: the item the ring is made of.
    ItemTipsItem* m_Template = nullptr;
    std::int32_t m_PoolCount = 20;

    void Start() override;
    void ShowTips(std::shared_ptr<engine::Sprite> sprite, std::int32_t Count, std::int32_t produce,
                  engine::Vector3 position);

    const std::vector<ItemTipsItem*>& Items() const { return m_Items; }
    std::int32_t Index() const { return m_Index; }

    static void Register();

private:
    TemplateCopy m_TemplateCopy;
    std::vector<ItemTipsItem*> m_Items;
    std::int32_t m_Index = 0;
};
