#pragma once

#include "ui/redpoint/RedPointConst.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

// One node of the red-point tree. A leaf holds the count its feature reported; an inner node
// holds the sum of its children. Nodes own their children and are never removed.
class RedPointNode
{
public:
    RedPointNode(std::string name, RedPointConst::RedPointType type);
    RedPointNode(const RedPointNode&) = delete;
    RedPointNode& operator=(const RedPointNode&) = delete;

    const std::string& NodeName() const { return m_NodeName; }
    RedPointConst::RedPointType RedType() const { return m_RedType; }
    std::int32_t RedNum() const { return m_RedNum; }

    // Sets a leaf's count (inner nodes ignore it), calls its callback even when the count is
    // the same, and recomputes every ancestor.
    void SetRedPointNum(std::int32_t num);
    // Recomputes an inner node from its children, calls its callback when the sum changed, and
    // goes on to the parent either way.
    void ChangePointNum();
    // Calls the callback without changing anything.
    void NotifyPointNumChange();

    // The child of that name, or nullptr.
    RedPointNode* FindChild(const std::string& name) const;
    // Adds a child under its name; an existing child of that name is kept and returned.
    RedPointNode* AddChild(std::unique_ptr<RedPointNode> child);

    // None for the root.
    RedPointNode* ParentNode = nullptr;
    std::map<std::string, std::unique_ptr<RedPointNode>, std::less<>> ChildNodesDic;
    // Called with the node when its count changes; handlers run in the order they were added.
    engine::Signal<RedPointNode, RedPointNode*> RednumChangeFunc;
    // Makes the callback the node's only one.
    void SetRednumChangeFunc(engine::Action<RedPointNode*> callback)
    {
        RednumChangeFunc.Clear();
        RednumChangeFunc.Add(std::move(callback));
    }

private:
    void CallBack();

    std::string m_NodeName;
    RedPointConst::RedPointType m_RedType;
    std::int32_t m_RedNum = 0;
};
