/*
 * Loads the illustrated book's record, builds an entry object for each record entry that has a
 * table row, and passes the entries' factors on to the player's attributes. Once loaded, a change
 * to the player's equipment, skills or partners rechecks the red points of that kind, and a raised
 * entry comes back through OnStrength, which rewrites the factor sums of its kind. Loading itself
 * writes no factors. The entries point into netIllustratedBook, so its list must not grow or be
 * replaced while they are in use.
 */
#include "player/IllustratedBookMgr.h"

#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SaveMgr.h"
#include "engine/core/Log.h"
#include "player/IllustratedBookInfo.h"
#include "player/NormalAttribution.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/IllustratedBookTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

IllustratedBookMgr::IllustratedBookMgr() = default;

IllustratedBookMgr::~IllustratedBookMgr()
{
    Dispose();
}

void IllustratedBookMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableMgr);
    injector.Member(unLockMgr);
    injector.Member(userMgr);
}

void IllustratedBookMgr::InitNetData(engine::Action<> callBack)
{
    // Without them the book stays unloaded; the loading sequence goes on.
    if (!Injection::HasRequiredServices("IllustratedBookMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"TableManager", tableMgr},
                                         {"UnLockMgr", unLockMgr},
                                         {"UserMgr", userMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetIllustratedBook>(
        saveMgr, GameEnum::NetType::IllustratedBookMgr,
        [this, callBack](NetIllustratedBook& record)
        {
            // The record has to be in its final place before BuildInfos, which hands out pointers
            // into its list.
            netIllustratedBook = std::move(record);
            BuildInfos();
            m_Built = true;
            WhenInited(unLockMgr, m_Lifetime.Bind(this, &IllustratedBookMgr::CheckUnLock));
            // FinishInit gets an empty callback; the caller's own runs last, after the red-point
            // handlers are connected.
            FinishInit({});
            m_Connections.clear();
            m_Connections.push_back(userMgr->OnEquipmentInfosChangeEvent.Connect(
                m_Lifetime.Bind(this, &IllustratedBookMgr::CheckEquipRedPoint)));
            m_Connections.push_back(userMgr->OnSkillInfosChangeEvent.Connect(
                m_Lifetime.Bind(this, &IllustratedBookMgr::CheckSkillRedPoint)));
            m_Connections.push_back(userMgr->OnPartnerInfosChangeEvent.Connect(
                m_Lifetime.Bind(this, &IllustratedBookMgr::CheckPartnerRedPoint)));
            if (callBack) callBack();
        });
}

void IllustratedBookMgr::BuildInfos()
{
    NetIllustratedBook& record = *netIllustratedBook;
    m_AllInfos.clear();
    m_InfosByType.clear();
    // Only an empty list is filled from the table, with starting levels taken from the owned
    // items; a list that has entries is used as it stands.
    if (record.IllustratedBookInfoList.empty())
    {
        const TableRows<IllustratedBookTable> rows = tableMgr->GetTables<IllustratedBookTable>();
        if (!rows) engine::Log::Failure("IllustratedBookTable could not be had; the book has no entries");
        for (std::size_t i = 0; rows && i < rows->size(); ++i)
            record.IllustratedBookInfoList.push_back(
                NetIllustratedBookInfo{(*rows)[i]->Id, GetInitLv(*(*rows)[i])});
    }
    // The record's list is complete here, so the entries may point into it.
    for (NetIllustratedBookInfo& entry : record.IllustratedBookInfoList)
    {
        const IllustratedBookTable* row = tableMgr->GetTableById<IllustratedBookTable>(entry.Id);
        if (row == nullptr)
        {
            // Kept in the record as it is, in case the row comes back.
            engine::Log::Failure("NetIllustratedBook.IllustratedBookInfoList: entry " +
                                 std::to_string(entry.Id) + " has no IllustratedBookTable row; skipped");
            continue;
        }
        auto info = std::make_unique<IllustratedBookInfo>(userMgr, tableMgr, *row, &entry);
        info->OnStrengthEvent.Add(m_Lifetime.Bind(this, &IllustratedBookMgr::OnStrength));
        // The raw pointer stays good after the move below, as moving a unique_ptr leaves the
        // object in place. Both containers keep the record's order.
        m_InfosByType[info->BookType()].push_back(info.get());
        m_AllInfos.push_back(std::move(info));
    }
}

void IllustratedBookMgr::CheckUnLock()
{
    if (!netIllustratedBook) return;
    // Replaces the saved flag with the gate's present answer, without raising OnChangeEvent;
    // OnUnLockInfoChange handles an unlock that comes later.
    netIllustratedBook->UnLock =
        m_UnLockGate.Watch(unLockMgr, unLockId, "the illustrated book's entries",
                           m_Lifetime.Bind(this, &IllustratedBookMgr::OnUnLockInfoChange));
}

void IllustratedBookMgr::OnUnLockInfoChange()
{
    // Once the flag is set, further calls end here, so OnChangeEvent is raised just for the change
    // from locked to unlocked.
    if (!netIllustratedBook || netIllustratedBook->UnLock) return;
    netIllustratedBook->UnLock = true;
    OnChangeEvent.Invoke();
}

void IllustratedBookMgr::SaveNetData()
{
    // Nothing is written before the entries are built.
    if (!netIllustratedBook || !m_Built) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::IllustratedBookMgr, *netIllustratedBook);
}

void IllustratedBookMgr::Dispose()
{
    // Callbacks are cut off before the entries go, and m_InfosByType is cleared before m_AllInfos,
    // which owns what it points to. The record stays, so IsUnLock still answers.
    m_UnLockGate.Dispose();
    m_Connections.clear();
    m_Lifetime.Expire();
    m_InfosByType.clear();
    m_AllInfos.clear();
    m_Built = false;
}

bool IllustratedBookMgr::IsUnLock() const
{
    return netIllustratedBook && netIllustratedBook->UnLock;
}

const std::vector<IllustratedBookInfo*>&
IllustratedBookMgr::GetIllustratedBookListByType(GameEnum::IllustratedBookType type) const
{
    // A shared empty list lets a reference be returned for a kind without entries. A returned list
    // holds until the entries are rebuilt or disposed.
    static const std::vector<IllustratedBookInfo*> none;
    const auto found = m_InfosByType.find(type);
    return found != m_InfosByType.end() ? found->second : none;
}

IllustratedBookInfo* IllustratedBookMgr::GetIllustratedBookInfo(std::int32_t id) const
{
    for (const auto& info : m_AllInfos)
        if (info->Id() == id) return info.get();
    return nullptr;
}

// Starts an entry at the lowest level among the owned items of its set: items at 7 and 4 with a
// third not owned give 4, and none owned gives InitialLv. As IsCanStrength asks for levels
// strictly above the entry's, an entry started from owned items does not count as raisable at
// once.
std::int32_t IllustratedBookMgr::GetInitLv(const IllustratedBookTable& row) const
{
    if (row.Type < 0 || row.Type > 2) return row.InitialLv;
    std::optional<std::int32_t> lowest;
    for (const std::int32_t itemId : row.Combination)
    {
        const std::optional<std::int32_t> lv = IllustratedBookInfo::OwnedItemLv(userMgr, row.Type, itemId);
        if (lv && (!lowest || *lv < *lowest)) lowest = lv;
    }
    return lowest.value_or(row.InitialLv);
}

// Each of the three kinds has its own slot, so the sums of one are kept apart from another's; any
// other value falls to the equipment slot.
GameEnum::OtherSystemFactor IllustratedBookMgr::GetSystemFactor(GameEnum::IllustratedBookType type)
{
    switch (type)
    {
    case GameEnum::IllustratedBookType::Skill:
        return GameEnum::OtherSystemFactor::IllustratedBook_Skill;
    case GameEnum::IllustratedBookType::Partner:
        return GameEnum::OtherSystemFactor::IllustratedBook_Partner;
    case GameEnum::IllustratedBookType::Equip:
    default:
        return GameEnum::OtherSystemFactor::IllustratedBook_Equip;
    }
}

// With answers no, yes, yes, the first two entries broadcast 0 and 1 and the third sends nothing.
void IllustratedBookMgr::CheckRedPoint(GameEnum::IllustratedBookType type) const
{
    // The entries of the kind, in load order, up to the first that can be raised (each
    // broadcasts its own red point on the way). Walked by kind, not by fixed places in the list
    // of all entries, so the checks hold whatever order the table gives its entries.
    for (const IllustratedBookInfo* info : GetIllustratedBookListByType(type))
        if (info->IsCanStrength()) return;
}

void IllustratedBookMgr::CheckEquipRedPoint()
{
    CheckRedPoint(GameEnum::IllustratedBookType::Equip);
}

void IllustratedBookMgr::CheckSkillRedPoint()
{
    CheckRedPoint(GameEnum::IllustratedBookType::Skill);
}

void IllustratedBookMgr::CheckPartnerRedPoint()
{
    CheckRedPoint(GameEnum::IllustratedBookType::Partner);
}

// The sums are rebuilt from all entries of the kind rather than adjusted by the raised one, so
// repeated calls do not pile up: two skill entries at 0.1 and 0.05 on one attribute give 0.15 each
// time.
void IllustratedBookMgr::OnStrength(IllustratedBookInfo* info)
{
    if (info == nullptr) return;
    const GameEnum::IllustratedBookType type = info->BookType();
    const std::vector<IllustratedBookInfo*>& entries = GetIllustratedBookListByType(type);
    const GameEnum::OtherSystemFactor slot = GetSystemFactor(type);
    bool written = false;
    for (const auto& attribution : userMgr->AllNormalAttributions())
    {
        double sum = 0.0;
        for (const IllustratedBookInfo* entry : entries)
            if (entry->AttributionType() == static_cast<std::int32_t>(attribution->AttType))
                sum += entry->Factor;
        // Sums of 0 are not written: the slot keeps what the player's record holds.
        if (sum == 0.0) continue;
        userMgr->SetOtherSystemNormalFactors(slot, attribution->AttType, sum, false);
        written = true;
    }
    // The combat power and the battle follow the factor sums through this event.
    if (written) userMgr->EmitOnFactorsChangedEvent();
}
