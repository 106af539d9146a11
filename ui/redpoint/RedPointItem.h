#pragma once

#include "core/world/HotBehaviour.h"
#include "ui/redpoint/RedPointSystemMgr.h"

#include <string>

class RedPointNode;

// A red dot: shows its object while the key it shows has a count above 0.
class RedPointItem : public LumoFrameWork::HotBehaviour
{
public:
    // The key shown; a template setting, or set by the list cell that owns the dot.
    std::string RedKey;
    // False for a dot in a list cell, whose owner sets its state.
    bool IsStatic = true;

    // Shows the object when the node is present and its count is above 0.
    void Refresh(RedPointNode* node);
    void Refresh(bool active);

    // Refresh(node) as a node callback that does nothing once this dot is destroyed, so a dot
    // that goes away never leaves a dangling callback on its key.
    RedPointSystemMgr::OnPointNumChange NodeCallBack();
    // Follows its key's node on the manager. Binding again to the same key keeps the one
    // binding, so a screen that binds its dots on every refresh adds nothing; a new key moves
    // it. Released with the dot.
    void BindNode(RedPointSystemMgr& redPoints);

    // Registers the "RedPointItem" template component (settings RedKey, IsStatic).
    static void RegisterComponent();

private:
    engine::Connection m_Node;
    std::string m_BoundKey;
    const RedPointSystemMgr* m_BoundTo = nullptr;
};
