/*
 * Keeps the counts of the red-point tree consistent: a leaf takes a new number, and the change
 * climbs through ParentNode, with each ancestor adding up its children again.
 */
#include "ui/redpoint/RedPointNode.h"

#include <utility>

RedPointNode::RedPointNode(std::string name, RedPointConst::RedPointType type)
    : m_NodeName(std::move(name)), m_RedType(type)
{
}

void RedPointNode::SetRedPointNum(std::int32_t num)
{
    if (!ChildNodesDic.empty()) return;
    m_RedNum = num;
    CallBack();
    // With leaves at 2 and 1 the parent holds 3; setting the first to 0 makes it 1.
    if (ParentNode != nullptr) ParentNode->ChangePointNum();
}

void RedPointNode::ChangePointNum()
{
    // Summed with wrap-around, as the counts are reported: a huge total must not be undefined.
    std::uint32_t sum = 0;
    for (const auto& [name, child] : ChildNodesDic)
        sum += static_cast<std::uint32_t>(child->m_RedNum);
    const auto total = static_cast<std::int32_t>(sum);
    if (total != m_RedNum)
    {
        m_RedNum = total;
        CallBack();
    }
    if (ParentNode != nullptr) ParentNode->ChangePointNum();
}

void RedPointNode::NotifyPointNumChange()
{
    CallBack();
}

RedPointNode* RedPointNode::FindChild(const std::string& name) const
{
    const auto it = ChildNodesDic.find(name);
    return it == ChildNodesDic.end() ? nullptr : it->second.get();
}

RedPointNode* RedPointNode::AddChild(std::unique_ptr<RedPointNode> child)
{
    const std::string name = child->NodeName();
    // try_emplace leaves an existing entry alone, so a duplicate child is destroyed on return.
    auto [it, added] = ChildNodesDic.try_emplace(name, std::move(child));
    // Linking does not recompute this node's count; that waits for the next ChangePointNum.
    it->second->ParentNode = this;
    return it->second.get();
}

void RedPointNode::CallBack()
{
    if (m_RedType == RedPointConst::RedPointType::None || RednumChangeFunc.Empty()) return;
    RednumChangeFunc.Invoke(this);
}
