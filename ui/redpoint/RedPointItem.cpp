/*
 * Shows or hides a dot's object from the count of a red-point node. BindNode hands the manager a
 * callback, and each call of it ends in Refresh. The dot remembers the manager and key it is bound
 * to.
 */
#include "ui/redpoint/RedPointItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/redpoint/RedPointNode.h"

void RedPointItem::Refresh(RedPointNode* node)
{
    // A null node hides the dot, just as a count of 0 does.
    Refresh(node != nullptr && node->RedNum() > 0);
}

void RedPointItem::Refresh(bool active)
{
    if (GetGameObject() != nullptr) GetGameObject()->SetActive(active);
}

void RedPointItem::BindNode(RedPointSystemMgr& redPoints)
{
    // RedKey is public and may change after binding, so it is compared with the copy taken then.
    if (m_Node.Connected() && m_BoundTo == &redPoints && m_BoundKey == RedKey) return;
    m_Node = redPoints.ConnectRedPointNode(RedKey, NodeCallBack());
    m_BoundTo = &redPoints;
    m_BoundKey = RedKey;
}

RedPointSystemMgr::OnPointNumChange RedPointItem::NodeCallBack()
{
    // The callback holds a handle, not this, since it can outlive the dot.
    engine::Handle<RedPointItem> self(this);
    return [self](RedPointNode* node)
    {
        if (RedPointItem* item = self.Get()) item->Refresh(node);
    };
}

void RedPointItem::RegisterComponent()
{
    engine::ComponentRegistry::Register<RedPointItem>(
        "RedPointItem",
        [](RedPointItem& item, const engine::TemplateSettings& settings, engine::TemplateRefs&)
        {
            item.RedKey = settings.GetString("RedKey");
            item.IsStatic = settings.GetBool("IsStatic", true);
        });
}
