/*
 * Registers dotted keys, builds a tree with one node per key part and mirrors the lit keys into a
 * saved record. InitNetData stores the loaded record, then Init adds the generated keys, builds
 * the tree, subscribes to reports and replays the saved keys. Each later report goes through
 * ChangeRedPointData, which sets a node's count and updates the record's list. Callbacks are bound
 * to nodes of the tree, while GeRedPointActive reads only the record. A key needs registering
 * before the tree is built, or has to come in through AppendNode.
 */
#include "ui/redpoint/RedPointSystemMgr.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/save/SaveMgr.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace
{

using Kind = RedPointConst::RedPointType;

// The parts of a dotted key, empty parts kept.
std::vector<std::string> SplitKey(std::string_view key)
{
    // The result has at least one element: "" gives one empty part, and "a..b" gives "a", "" and
    // "b".
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t dot = key.find(RedPointSystemMgr::Delimiter, start);
        if (dot == std::string_view::npos)
        {
            parts.emplace_back(key.substr(start));
            return parts;
        }
        parts.emplace_back(key.substr(start, dot - start));
        start = dot + 1;
    }
}

// The root's own key is refused too, having only one part, so FindNode gives nullptr for it;
// RootNode reaches the root.
bool IsTreeKey(const std::vector<std::string>& parts)
{
    return parts.size() >= 2 && parts.front() == RedPointConst::Game;
}

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

RedPointSystemMgr::RedPointSystemMgr() : m_RedTreeDic(100)
{
    const auto add = [this](std::string_view key, Kind kind) { m_RedTreeDic.TryAdd(std::string(key), kind); };
    add(RedPointConst::Task, Kind::NormalRed);
    add(RedPointConst::TaskDay, Kind::NumberRed);
    add(RedPointConst::TaskAchive, Kind::NumberRed);
    add(RedPointConst::LuckyDraw, Kind::NormalRed);
    add(RedPointConst::LuckyDrawCanTurn, Kind::NormalRed);
    add(RedPointConst::Sign, Kind::NormalRed);
    for (int i = 0; i <= 6; ++i)
        add(std::string(RedPointConst::Sign) + ".Item" + std::to_string(i), Kind::NormalRed);
    add(RedPointConst::DailTask, Kind::NormalRed);
    // Twelve keys, Item0 to Item11. Here "Item1" is a text prefix of "Item10" and "Item11", which
    // is why GeRedPointActive checks for the delimiter.
    for (int i = 0; i <= 11; ++i)
        add(std::string(RedPointConst::DailTask) + ".Item" + std::to_string(i), Kind::NormalRed);
    add(RedPointConst::MagicBook, Kind::NormalRed);
    add(RedPointConst::Pass, Kind::NormalRed);
    add(RedPointConst::Gift, Kind::NormalRed);
    add(RedPointConst::FreeGift, Kind::NormalRed);
    add(RedPointConst::MainBook, Kind::NormalRed);
    add(RedPointConst::MainTask, Kind::NormalRed);
    add(RedPointConst::Gloop, Kind::NormalRed);
    add(RedPointConst::GloopPlayer, Kind::NormalRed);
    add(RedPointConst::GloopPlayerChangeRole, Kind::NormalRed);
    add(RedPointConst::GloopPlayerChangeRoleAndStrength, Kind::NormalRed);
    add(RedPointConst::GloopPlayerArms, Kind::NormalRed);
    add(RedPointConst::GloopPlayerArmsStrengthAll, Kind::NormalRed);
    add(RedPointConst::GloopPlayerArmor, Kind::NormalRed);
    add(RedPointConst::GloopPlayerArmorStrengthAll, Kind::NormalRed);
    add(RedPointConst::GloopSkillPage, Kind::NormalRed);
    add(RedPointConst::GloopSkillStrength, Kind::NormalRed);
    add(RedPointConst::GloopSpPage, Kind::NormalRed);
    add(RedPointConst::GloopSpStrengthenPage, Kind::NormalRed);
    add(RedPointConst::GloopRelicPage, Kind::NormalRed);
    add(RedPointConst::GloopRelicStrengthenPage, Kind::NormalRed);
    add(RedPointConst::GloopPropertyStrengthenPage, Kind::NormalRed);
    add(RedPointConst::Partner, Kind::NormalRed);
    add(RedPointConst::PartnerStrength, Kind::NormalRed);
    add(RedPointConst::MineResearchStrengthenPage, Kind::NormalRed);
}

RedPointSystemMgr::~RedPointSystemMgr() = default;

void RedPointSystemMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_saveMgr);
}

void RedPointSystemMgr::InitNetData(engine::Action<> callBack)
{
    // The record is moved in before Init, which reads its HaveRedKeys to light the saved dots.
    // FinishInit comes last, so callBack finds the tree built.
    LoadNetRecord<NetRedPointData>(_saveMgr, GameEnum::NetType::RedPointSystemMgr,
                                   [this, callBack](NetRedPointData& record)
                                   {
                                       _netRedPointData = std::move(record);
                                       Init();
                                       FinishInit(callBack);
                                   });
}

void RedPointSystemMgr::Init()
{
    if (m_RootNode)
    {
        // A second build would drop every callback bound to the nodes.
        engine::Log::Error("RedPointSystemMgr.Init: the tree is built already; nothing done");
        return;
    }
    // These four only fill the registry, and InitRedTree then walks it. A family added after that
    // would have no nodes, and reports for it would be ignored.
    InitTaskRedPoint();
    InitPassRewardRedPoint();
    InitPassTaskRedPoint();
    InitMainBookRedPoint();
    InitRedTree();
    // Connected once the tree exists, since a report that came earlier would find no node and be
    // lost.
    redPointChangeEvevnt = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
        engine::Action<std::string, int>(this, &RedPointSystemMgr::ChangeRedPointData));
    if (!_netRedPointData) return;
    // A copy: a dot callback may report other keys while the saved ones are lit.
    const std::vector<std::string> saved = _netRedPointData->HaveRedKeys;
    // The record holds keys without counts, so each comes back as 1 until its feature reports the
    // real number. A saved key without a node lights nothing but stays in the list.
    for (const std::string& key : saved)
        ChangeRedPointData(key, 1);
}

void RedPointSystemMgr::AddKey(std::string key)
{
    m_RedTreeDic.TryAdd(std::move(key), Kind::NormalRed);
}

void RedPointSystemMgr::InitTaskRedPoint()
{
    // Makes 70 keys: d = 1, k = 0 gives "1" + "1" + "01" = "1101", and d = 7, k = 9 gives "7110".
    for (int d = 1; d <= 7; ++d)
        for (int k = 0; k <= 9; ++k)
            AddKey(std::string(RedPointConst::MagicBook) + "." + std::to_string(d) + "1" + TwoDigits(k + 1));
}

void RedPointSystemMgr::InitPassRewardRedPoint()
{
    for (int n = 0; n <= 29; ++n)
    {
        AddKey(std::string(RedPointConst::PassFreeReward) + "." + std::to_string(n));
        AddKey(std::string(RedPointConst::PassVipReward) + "." + std::to_string(n));
    }
}

void RedPointSystemMgr::InitPassTaskRedPoint()
{
    for (int i = 1; i <= 20; ++i)
        AddKey(std::string(RedPointConst::PassTask) + ".1" + TwoDigits(i));
}

void RedPointSystemMgr::InitMainBookRedPoint()
{
    const std::string_view prefixes[] = {RedPointConst::MainBookEquip, RedPointConst::MainBookSkill,
                                         RedPointConst::MainBookPartner};
    // The index t is part of the id, so the order of prefixes matters: MainBookEquip gets "1001"
    // to "1010", MainBookSkill "1101" to "1110", MainBookPartner "1201" to "1210".
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k <= 9; ++k)
            AddKey(std::string(prefixes[t]) + ".1" + std::to_string(t) + TwoDigits(k + 1));
}

void RedPointSystemMgr::InitRedTree()
{
    m_RootNode = std::make_unique<RedPointNode>(std::string(RedPointConst::Game), Kind::None);
    BuildTree(m_RedTreeDic);
}

// A node missing on the way is made with the kind of the key being walked, and an existing node
// keeps its kind. So "Game.A.B" also creates A, with B's kind, and a later "Game.A" changes
// nothing. Walking known keys again adds no nodes, so AppendNode can use this on a live tree.
void RedPointSystemMgr::BuildTree(const RedPointKeyMap& dic)
{
    if (!m_RootNode) return;
    for (const auto& [key, kind] : dic)
    {
        const std::vector<std::string> parts = SplitKey(key);
        if (!IsTreeKey(parts)) continue;
        RedPointNode* node = m_RootNode.get();
        for (std::size_t i = 1; i < parts.size(); ++i)
        {
            RedPointNode* child = node->FindChild(parts[i]);
            if (child == nullptr) child = node->AddChild(std::make_unique<RedPointNode>(parts[i], kind));
            node = child;
        }
    }
}

// Stops at the first part that has no child, so only a full match returns a node. The tree keeps
// ownership of it.
RedPointNode* RedPointSystemMgr::FindNode(std::string_view key) const
{
    if (!m_RootNode) return nullptr;
    const std::vector<std::string> parts = SplitKey(key);
    if (!IsTreeKey(parts)) return nullptr;
    RedPointNode* node = m_RootNode.get();
    for (std::size_t i = 1; i < parts.size() && node != nullptr; ++i)
        node = node->FindChild(parts[i]);
    return node;
}

void RedPointSystemMgr::ChangeRedPointData(std::string redArr, int num)
{
    RedPointNode* node = FindNode(redArr);
    if (node == nullptr) return;
    node->SetRedPointNum(num);
    // Without a loaded record there is no lit list to keep (and nothing must be saved over it).
    if (!_netRedPointData) return;
    std::vector<std::string>& lit = _netRedPointData->HaveRedKeys;
    // Searched after SetRedPointNum, because a dot callback may report another key and change this
    // same vector, which would invalidate an iterator taken before.
    const auto it = std::find(lit.begin(), lit.end(), redArr);
    // Only 0 removes a key. A count going from 1 to 3 finds the key listed and leaves the list
    // alone.
    if (num == 0)
    {
        if (it != lit.end()) lit.erase(it);
    }
    else if (it == lit.end())
    {
        lit.push_back(std::move(redArr));
    }
}

// Before Init there is no root, so BuildTree returns at once and the new keys wait in the registry
// for InitRedTree.
void RedPointSystemMgr::AppendNode(const RedPointKeyMap* dic)
{
    if (dic == nullptr) return;
    for (const auto& [key, kind] : *dic)
        m_RedTreeDic.TryAdd(key, kind);
    BuildTree(*dic);
}

void RedPointSystemMgr::SetRedPointNodeCallBack(std::string_view strNode, OnPointNumChange callback,
                                                bool eventAppend)
{
    RedPointNode* node = FindNode(strNode);
    if (node == nullptr)
    {
        // A dot bound to a key outside the tree would never light; say which one.
        engine::Log::Error("RedPointSystemMgr.SetRedPointNodeCallBack: the key \"" + std::string(strNode) +
                           "\" is not in the red-point tree");
        return;
    }
    if (eventAppend)
        node->RednumChangeFunc.Add(std::move(callback));
    else
        node->SetRednumChangeFunc(std::move(callback));
}

engine::Connection RedPointSystemMgr::ConnectRedPointNode(std::string_view strNode, OnPointNumChange callback)
{
    RedPointNode* node = FindNode(strNode);
    if (node == nullptr)
    {
        engine::Log::Error("RedPointSystemMgr.ConnectRedPointNode: the key \"" + std::string(strNode) +
                           "\" is not in the red-point tree");
        return {};
    }
    return node->RednumChangeFunc.Connect(std::move(callback));
}

// Answers from the record and not from node counts, so it is false while no record is loaded.
bool RedPointSystemMgr::GeRedPointActive(std::string_view redArr) const
{
    if (!_netRedPointData || redArr.empty()) return false;
    for (const std::string& lit : _netRedPointData->HaveRedKeys)
    {
        // The key itself or one below it; a mere text match ("Item1" in "Item10") is not enough.
        if (lit.size() < redArr.size() || lit.compare(0, redArr.size(), redArr) != 0) continue;
        // The size test guards the index: past it, lit is the longer string. With "Game.A" asked
        // and "Game.A.B" lit, the character at 6 is the delimiter, so the answer is true.
        if (lit.size() == redArr.size() || lit[redArr.size()] == Delimiter) return true;
    }
    return false;
}

void RedPointSystemMgr::SaveNetData()
{
    if (!_netRedPointData) return;
    SaveNetRecord(_saveMgr, GameEnum::NetType::RedPointSystemMgr, *_netRedPointData);
}

void RedPointSystemMgr::Dispose()
{
    // The tree and the record stay as they are, but broadcast reports no longer change them.
    redPointChangeEvevnt.Disconnect();
}
