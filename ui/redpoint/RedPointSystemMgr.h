#pragma once

#include "engine/core/Connection.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "ui/redpoint/NetRedPointData.h"
#include "ui/redpoint/RedPointKeyMap.h"
#include "ui/redpoint/RedPointNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
}

// The red-point tree under "Game": features report a count per dotted key through
// RedPointChangeEvent; the manager stores the leaf counts, sums them up to the root, calls the
// dot widgets bound to a node when its count changes, and saves the keys that are lit now
// (record kind 4) so dots show after a restart before the features report again.
class RedPointSystemMgr : public LumoFrameWork::INetHandler,
                          public LumoFrameWork::IDispose,
                          public Injection::IInjectable
{
public:
    using OnPointNumChange = engine::Action<RedPointNode*>;

    static constexpr char Delimiter = '.';

    // Fills the registry with the fixed keys.
    RedPointSystemMgr();
    ~RedPointSystemMgr() override;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads record kind 4, builds the tree (Init), becomes ready, then calls callBack.
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    // Releases the event subscription.
    void Dispose() override;

    // Adds the generated families, builds the tree, subscribes to the reports and lights the
    // saved keys again. Runs once.
    void Init();
    // The report handler: sets a leaf's count and updates the lit list. Keys outside the tree
    // are ignored.
    void ChangeRedPointData(std::string redArr, int num);
    // Registers the keys not yet registered (a registered key keeps its kind) and adds their
    // nodes to the tree. Saved keys are not lit again by it. Absent: nothing.
    void AppendNode(const RedPointKeyMap* dic);
    // Sets (eventAppend false) or appends to the callback of the key's node.
    void SetRedPointNodeCallBack(std::string_view strNode, OnPointNumChange callback, bool eventAppend);
    // Appends to the callback of the key's node for as long as the returned connection lives;
    // an empty connection for a key outside the tree (logged).
    [[nodiscard]] engine::Connection ConnectRedPointNode(std::string_view strNode, OnPointNumChange callback);
    // Whether the key itself or a key below it is lit.
    bool GeRedPointActive(std::string_view redArr) const;

    void InitTaskRedPoint();
    void InitPassRewardRedPoint();
    void InitPassTaskRedPoint();
    void InitMainBookRedPoint();
    void InitRedTree();

    // The node of a key, or nullptr when the key is not in the tree.
    RedPointNode* FindNode(std::string_view key) const;
    const RedPointKeyMap& Registry() const { return m_RedTreeDic; }
    RedPointNode* RootNode() const { return m_RootNode.get(); }
    // The record; none before the load.
    const std::optional<NetRedPointData>& Record() const { return _netRedPointData; }

    engine::Connection redPointChangeEvevnt;

private:
    void AddKey(std::string key);
    void BuildTree(const RedPointKeyMap& dic);

    RedPointKeyMap m_RedTreeDic;
    std::unique_ptr<RedPointNode> m_RootNode;
    std::optional<NetRedPointData> _netRedPointData;
    LumoFrameWork::SaveMgr* _saveMgr = nullptr;
};
