/*
 * Checks the illustrated book from its table rows to the player's attributes: how entries get
 * their starting levels or load from a stored record, when they can be raised, and what raising
 * one adds up to. Tests set ownership with Own and edit rows with Row, then act on the manager or
 * an entry and read the outcome through SlotValue and the captured red points. The stored fixture
 * puts off loading so that a record or row can be changed first.
 */
#include "UnLockFixture.h"

#include "ServiceChecks.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipmentInfo.h"
#include "player/IllustratedBookInfo.h"
#include "player/IllustratedBookMgr.h"
#include "player/NormalAttribution.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetBaseEquipData.h"
#include "player/records/NetNormalAttribution.h"
#include "tables/rows/IllustratedBookTable.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

constexpr std::int32_t EquipEntry = 1001;   // equipment 41111, 41112, 41113 on Atk
constexpr std::int32_t SkillEntry = 1101;   // skills 31001, 31002, 31003 on AddSkillHurt
constexpr std::int32_t PartnerEntry = 1201; // partners 21011, 21012, 21021, 21022 on AddPartnerAtk

using Book = GameEnum::IllustratedBookType;
using Slot = GameEnum::OtherSystemFactor;

} // namespace

class IllustratedBookFixture : public UnLockFixture
{
protected:
    void SetUp() override
    {
        // The handler goes in before the base SetUp, so red points sent while the game is being
        // brought up are captured as well.
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](std::string key, int count) { m_RedPoint[key] = count; });
        UnLockFixture::SetUp();
    }

    IllustratedBookMgr& BookMgr() { return *Extra<IllustratedBookMgr>(); }
    IllustratedBookInfo& Entry(std::int32_t id)
    {
        IllustratedBookInfo* info = BookMgr().GetIllustratedBookInfo(id);
        EXPECT_NE(info, nullptr) << "no entry " << id;
        return *info;
    }
    // The cast lets a test change the loaded row in place. Make the change before the code under
    // test reads the value, as with AttributionType, which is set before Load.
    IllustratedBookTable& Row(std::int32_t id)
    {
        return const_cast<IllustratedBookTable&>(*Tables().GetTableById<IllustratedBookTable>(id));
    }
    EquipBaseInfo* Item(Book type, std::int32_t id)
    {
        switch (type)
        {
        case Book::Equip:
            return User().GetEquipmentInfo(id);
        case Book::Skill:
            return User().GetSkillInfo(id);
        case Book::Partner:
            return User().GetPartnerInfo(id);
        }
        return nullptr;
    }
    // Owns the item at that level (0: not owned).
    void Own(Book type, std::int32_t id, std::int32_t lv)
    {
        EquipBaseInfo* item = Item(type, id);
        ASSERT_NE(item, nullptr) << "no item " << id;
        item->Record().IsUnlock = lv > 0;
        // An item not owned gets level 1, not 0, so code that forgot to look at IsUnlock would
        // take it for the lowest level and fail the tests.
        item->Record().Level = lv > 0 ? lv : 1;
    }
    // The value stored in one slot of the attribute.
    double SlotValue(GameEnum::AttType att, Slot slot)
    {
        const NormalAttribution* attribution = User().GetNormalAttribution(att);
        EXPECT_NE(attribution, nullptr) << static_cast<int>(att);
        if (attribution == nullptr) return 0.0;
        return attribution->_netNormalAttribution->Factors.at(static_cast<std::size_t>(slot));
    }

    // Holds the latest count sent per key. Reading with [] adds a missing key as 0, so a test that
    // must tell a sent 0 from nothing sent uses count().
    std::map<std::string, int> m_RedPoint;
    // Declared after m_RedPoint and so destroyed before it, which keeps the map alive for as long
    // as the handler may write to it.
    engine::Connection m_RedPoints;
};

TEST_F(IllustratedBookFixture, ANewRecordHasOneEntryPerRowByKindInTableOrder)
{
    const auto rows = Tables().GetTables<IllustratedBookTable>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(BookMgr().AllIllustratedBookInfos().size(), rows->size());
    std::size_t total = 0;
    for (const Book type : {Book::Equip, Book::Skill, Book::Partner})
    {
        for (const IllustratedBookInfo* info : BookMgr().GetIllustratedBookListByType(type))
            EXPECT_EQ(info->BookType(), type) << info->Id();
        total += BookMgr().GetIllustratedBookListByType(type).size();
    }
    EXPECT_EQ(total, rows->size());
    // Unknown input has a defined answer: an empty list for kind 7, null for id 42, and the
    // equipment slot for kind 9.
    EXPECT_TRUE(BookMgr().GetIllustratedBookListByType(static_cast<Book>(7)).empty());
    EXPECT_EQ(BookMgr().GetIllustratedBookInfo(42), nullptr);
    EXPECT_EQ(IllustratedBookMgr::GetSystemFactor(Book::Equip), Slot::IllustratedBook_Equip);
    EXPECT_EQ(IllustratedBookMgr::GetSystemFactor(Book::Skill), Slot::IllustratedBook_Skill);
    EXPECT_EQ(IllustratedBookMgr::GetSystemFactor(Book::Partner), Slot::IllustratedBook_Partner);
    EXPECT_EQ(IllustratedBookMgr::GetSystemFactor(static_cast<Book>(9)), Slot::IllustratedBook_Equip);
}

TEST_F(IllustratedBookFixture, ANewEntryStartsAtTheLowestOwnedLevel)
{
    for (const std::int32_t id : Row(SkillEntry).Combination)
        Own(Book::Skill, id, 0);
    Own(Book::Skill, 31001, 4);
    Own(Book::Skill, 31002, 7);
    // The lowest of 4 and 7 is 4. Skill 31003 is not owned and is left out, although its record
    // says level 1.
    EXPECT_EQ(BookMgr().GetInitLv(Row(SkillEntry)), 4);
    Own(Book::Skill, 31001, 0);
    Own(Book::Skill, 31002, 0);
    EXPECT_EQ(BookMgr().GetInitLv(Row(SkillEntry)), Row(SkillEntry).InitialLv);

    // A book made now, with nothing stored, starts its entries from what is owned.
    Own(Book::Skill, 31001, 4);
    Own(Book::Skill, 31002, 7);
    IllustratedBookMgr fresh;
    Injection::Injector injector(Context());
    injector.Inject(&fresh);
    bool ready = false;
    fresh.InitNetData([&ready] { ready = true; });
    ASSERT_TRUE(ready);
    ASSERT_NE(fresh.GetIllustratedBookInfo(SkillEntry), nullptr);
    EXPECT_EQ(fresh.GetIllustratedBookInfo(SkillEntry)->CurLv(), 4);
    // GetCombinationLv gives the level of an owned item of the entry; for the locked 31003 and the
    // unknown 99999 it falls back to InitialLv.
    EXPECT_EQ(Entry(SkillEntry).GetCombinationLv(31002), 7);
    EXPECT_EQ(Entry(SkillEntry).GetCombinationLv(31003), Row(SkillEntry).InitialLv);
    EXPECT_EQ(Entry(SkillEntry).GetCombinationLv(99999), Row(SkillEntry).InitialLv);
    // Takes the second book's handlers off the player's events before the local object is
    // destroyed.
    fresh.Dispose();
}

TEST_F(IllustratedBookFixture, AnEntryCanBeRaisedWhileEveryItemIsOwnedAboveIt)
{
    struct Case
    {
        std::vector<std::int32_t> levels; // 0: not owned
        bool can;
    };
    // With the entry at level 2, 3-5-4 passes since all three are above it; 3-2-4 fails on the 2,
    // which is equal and not above; 3-5-0 fails on the item not owned; 2-2-2 fails throughout.
    const Case cases[] = {{{3, 5, 4}, true}, {{3, 2, 4}, false}, {{3, 5, 0}, false}, {{2, 2, 2}, false}};
    IllustratedBookInfo& entry = Entry(EquipEntry);
    entry.Entry->CurLv = 2;
    const std::vector<std::int32_t>& items = Row(EquipEntry).Combination;
    ASSERT_EQ(items.size(), 3u);
    const std::string key = "Game.MainBook.Equip." + std::to_string(EquipEntry);
    for (const Case& c : cases)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            Own(Book::Equip, items[i], c.levels[i]);
        // Removing the key first means that finding it again proves this call sent it.
        m_RedPoint.erase(key);
        // IsCanStrength does more than answer: it also sends the entry's red point, 1 when it can
        // be raised and 0 when not.
        EXPECT_EQ(entry.IsCanStrength(), c.can) << c.levels[0] << c.levels[1] << c.levels[2];
        ASSERT_EQ(m_RedPoint.count(key), 1u);
        EXPECT_EQ(m_RedPoint[key], c.can ? 1 : 0);
    }
}

TEST_F(IllustratedBookFixture, TheRedPointKeyNamesTheKindAndTheEntry)
{
    for (const std::int32_t id : Row(SkillEntry).Combination)
        Own(Book::Skill, id, 0);
    EXPECT_FALSE(Entry(SkillEntry).IsCanStrength());
    EXPECT_EQ(m_RedPoint["Game.MainBook.Skill.1101"], 0);
    for (const std::int32_t id : Row(SkillEntry).Combination)
        Own(Book::Skill, id, Entry(SkillEntry).CurLv() + 1);
    EXPECT_TRUE(Entry(SkillEntry).IsCanStrength());
    EXPECT_EQ(m_RedPoint["Game.MainBook.Skill.1101"], 1);
    // The kind is passed as a plain number, 2 for partners; a number without a kind gives an empty
    // key.
    EXPECT_EQ(IllustratedBookInfo::RedPointKey(2, 1201), "Game.MainBook.Partner.1201");
    EXPECT_EQ(IllustratedBookInfo::RedPointKey(5, 1201), "");
}

TEST_F(IllustratedBookFixture, TheItemChangeEventsRunTheirKindsRedPointsUpToTheFirstThatCanRise)
{
    const std::vector<IllustratedBookInfo*>& skills = BookMgr().GetIllustratedBookListByType(Book::Skill);
    ASSERT_GE(skills.size(), 2u);
    for (const IllustratedBookInfo* info : skills)
        for (const std::int32_t id : info->Table->Combination)
            Own(Book::Skill, id, 0);
    // The second skill entry can rise: the walk stops there.
    for (const std::int32_t id : skills[1]->Table->Combination)
        Own(Book::Skill, id, skills[1]->CurLv() + 1);
    // Drops what loading and setup may have sent, so the map afterwards holds the keys of this one
    // walk.
    m_RedPoint.clear();
    User().DispatchSkillInfosChangeEvent();
    EXPECT_EQ(m_RedPoint[IllustratedBookInfo::RedPointKey(1, skills[0]->Id())], 0);
    EXPECT_EQ(m_RedPoint[IllustratedBookInfo::RedPointKey(1, skills[1]->Id())], 1);
    if (skills.size() > 2)
    {
        EXPECT_EQ(m_RedPoint.count(IllustratedBookInfo::RedPointKey(1, skills[2]->Id())), 0u);
    }
    // Only the skills' keys.
    for (const auto& [key, count] : m_RedPoint)
        EXPECT_EQ(key.rfind("Game.MainBook.Skill.", 0), 0u) << key;
}

TEST_F(IllustratedBookFixture, TheFactorIsRoundedToTwoDecimalsHalvesToEven)
{
    // 0.125 is exact in binary, so the percentages are exactly 12.5, 25 and 37.5 and the rounding
    // of halves is really tested.
    Row(PartnerEntry).LvUpIncrementPercent = 0.125f;
    IllustratedBookInfo& entry = Entry(PartnerEntry);
    entry.Entry->CurLv = 0;
    struct Case
    {
        std::int32_t lv;
        double factor;
        const char* text;
    };
    // 12.5 goes down to the even 12 and 37.5 up to the even 38; rounding halves up would give 13
    // at level 1.
    const Case cases[] = {{1, 0.12, "12"}, {2, 0.25, "25"}, {3, 0.38, "38"}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(entry.Strength());
        EXPECT_EQ(entry.CurLv(), c.lv);
        EXPECT_DOUBLE_EQ(entry.Factor, c.factor) << c.lv;
        EXPECT_EQ(entry.FactorStr, c.text) << c.lv;
    }
}

TEST_F(IllustratedBookFixture, StrengtheningRewritesOnlyItsKindsSlotWithTheKindsSums)
{
    const double equipSlot = SlotValue(GameEnum::AttType::Atk, Slot::IllustratedBook_Equip);
    const double partnerSlot = SlotValue(GameEnum::AttType::AddPartnerAtk, Slot::IllustratedBook_Partner);
    int factorChanges = 0;
    engine::Connection factors = User().OnFactorChangeEvent.Connect([&factorChanges] { ++factorChanges; });

    ASSERT_TRUE(Entry(SkillEntry).Strength());
    // The slot must hold the sum over all skill entries on the attribute, not just the raised
    // entry's factor, so the sum is rebuilt here.
    double expected = 0.0;
    for (const IllustratedBookInfo* info : BookMgr().GetIllustratedBookListByType(Book::Skill))
        if (info->AttributionType() == static_cast<std::int32_t>(GameEnum::AttType::AddSkillHurt))
            expected += info->Factor;
    // With a sum of 0 the next comparison could pass without anything having been written.
    ASSERT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(SlotValue(GameEnum::AttType::AddSkillHurt, Slot::IllustratedBook_Skill), expected);
    EXPECT_DOUBLE_EQ(SlotValue(GameEnum::AttType::Atk, Slot::IllustratedBook_Equip), equipSlot);
    EXPECT_DOUBLE_EQ(SlotValue(GameEnum::AttType::AddPartnerAtk, Slot::IllustratedBook_Partner), partnerSlot);
    // The combat power follows: one factor change per strengthening.
    EXPECT_EQ(factorChanges, 1);

    // A second skill entry adds to the same sum.
    ASSERT_TRUE(Entry(1102).Strength());
    // Adding the new factor to the old sum works as long as entry 1102 counted 0 in that sum; if
    // it started above level 0, its earlier part would be counted twice.
    EXPECT_DOUBLE_EQ(SlotValue(GameEnum::AttType::AddSkillHurt, Slot::IllustratedBook_Skill),
                     expected + Entry(1102).Factor);
}

TEST_F(IllustratedBookFixture, TheBookOpensWithItsUnlockOnceAndStaysOpen)
{
    EXPECT_FALSE(BookMgr().IsUnLock());
    int opened = 0;
    engine::Connection change = BookMgr().OnChangeEvent.Connect([&opened] { ++opened; });
    StartGame();
    PassMap(113);
    ASSERT_TRUE(Unlocks().IdIsUnLock(IllustratedBookMgr::unLockId));
    EXPECT_TRUE(BookMgr().IsUnLock());
    EXPECT_EQ(opened, 1);
    // No map is passed after the restart, so the open state has to come back from what was saved.
    Restart();
    EXPECT_TRUE(BookMgr().IsUnLock());
}

TEST_F(IllustratedBookFixture, ARestartReadsBackTheLevelsAndTheSlots)
{
    ASSERT_TRUE(Entry(SkillEntry).Strength());
    ASSERT_TRUE(Entry(SkillEntry).Strength());
    ASSERT_TRUE(Entry(PartnerEntry).Strength());
    const std::int32_t skillLv = Entry(SkillEntry).CurLv();
    const double skillSlot = SlotValue(GameEnum::AttType::AddSkillHurt, Slot::IllustratedBook_Skill);
    Restart();
    EXPECT_EQ(Entry(SkillEntry).CurLv(), skillLv);
    // The factor is worked out again from the loaded level at 0.02 a level: level 2 gives 0.04.
    EXPECT_DOUBLE_EQ(Entry(SkillEntry).Factor, skillLv * 0.02);
    EXPECT_EQ(Entry(PartnerEntry).CurLv(), 1);
    // At load nothing is written: the slots are what the player's record kept.
    EXPECT_DOUBLE_EQ(SlotValue(GameEnum::AttType::AddSkillHurt, Slot::IllustratedBook_Skill), skillSlot);
}

TEST_F(IllustratedBookFixture, NothingIsSavedBeforeTheEntriesAreBuilt)
{
    IllustratedBookMgr fresh;
    Injection::Injector injector(Context());
    injector.Inject(&fresh);
    const std::string stored = StoredRecord(GameEnum::NetType::IllustratedBookMgr);
    // Saving at this point must leave the stored record as it is, since the book has no entries of
    // its own to write yet.
    fresh.SaveNetData();
    EXPECT_EQ(StoredRecord(GameEnum::NetType::IllustratedBookMgr), stored);
    fresh.Dispose();
}

class IllustratedBookStoredFixture : public IllustratedBookFixture
{
protected:
    // SetUp stops short of loading, so each test prepares a record or a row and then calls Load
    // itself.
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(IllustratedBookStoredFixture, SavedEntriesLoadInOrderAndOnesWithoutARowAreKept)
{
    // The stored order, skill before equipment, is what the loaded list has to follow; 99999 has
    // no row in the table.
    nlohmann::ordered_json record = {{"UnLock", false},
                                     {"IllustratedBookInfoList",
                                      {{{"Id", SkillEntry}, {"CurLv", 3}},
                                       {{"Id", 99999}, {"CurLv", 5}},
                                       {{"Id", EquipEntry}, {"CurLv", 1}}}}};
    StoreRecord(GameEnum::NetType::IllustratedBookMgr, record.dump());
    Load();
    // A fatal assertion inside Load ends Load alone, so the test has to check for it before going
    // on.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BookMgr().AllIllustratedBookInfos().size(), 2u);
    EXPECT_EQ(BookMgr().AllIllustratedBookInfos()[0]->Id(), SkillEntry);
    EXPECT_EQ(BookMgr().AllIllustratedBookInfos()[1]->Id(), EquipEntry);
    EXPECT_EQ(Entry(SkillEntry).CurLv(), 3);
    // Rows added after the record was first saved get no entry.
    EXPECT_EQ(BookMgr().GetIllustratedBookInfo(PartnerEntry), nullptr);
    // The record keeps all three entries while two infos exist, so positions differ: the equipment
    // entry is index 1 among the infos and index 2 in the record. Don't pair the lists by index.
    ASSERT_EQ(BookMgr().netIllustratedBook->IllustratedBookInfoList.size(), 3u);
    EXPECT_EQ(BookMgr().netIllustratedBook->IllustratedBookInfoList[1].Id, 99999);
    EXPECT_EQ(BookMgr().netIllustratedBook->IllustratedBookInfoList[1].CurLv, 5);
}

TEST_F(IllustratedBookStoredFixture, AnEntryOnAnAttributeThePlayerLacksAddsToNoSlot)
{
    // Set before Load, because that is when the entry looks up its attribute; type 999 finds none
    // and Attribution stays null.
    Row(SkillEntry).AttributionType = 999;
    Load();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Entry(SkillEntry).Attribution, nullptr);
    const double skillSlot = SlotValue(GameEnum::AttType::AddSkillHurt, Slot::IllustratedBook_Skill);
    int factorChanges = 0;
    engine::Connection factors = User().OnFactorChangeEvent.Connect([&factorChanges] { ++factorChanges; });
    // Strength still succeeds without an attribute; no slot is rewritten and no factor change is
    // sent.
    ASSERT_TRUE(Entry(SkillEntry).Strength());
    EXPECT_DOUBLE_EQ(SlotValue(GameEnum::AttType::AddSkillHurt, Slot::IllustratedBook_Skill), skillSlot);
    EXPECT_EQ(factorChanges, 0);
}

// After Dispose the book has no handler on the player's item lists.
TEST_F(IllustratedBookFixture, DisposeLeavesNoHandlerConnected)
{
    const HandlerCounts handlers({
        {"equipment changed", [this] { return User().OnEquipmentInfosChangeEvent.Count(); }},
        {"skills changed", [this] { return User().OnSkillInfosChangeEvent.Count(); }},
        {"partners changed", [this] { return User().OnPartnerInfosChangeEvent.Count(); }},
    });
    BookMgr().Dispose();
    // One handler fewer on each of the three events; other listeners may stay connected, so the
    // counts need not reach 0.
    EXPECT_TRUE(handlers.Moved(-1));
}

// Without its unlock and user managers the book says so once, naming both, builds nothing and
// hands the loading sequence on.
TEST_F(IllustratedBookFixture, MissingRequiredServicesAreLoggedOnceAndNothingLoads)
{
    IllustratedBookMgr book;
    // Offers the save manager and the tables alone, so UnLockMgr and UserMgr are the absent ones;
    // SaveMgr is there and must not be named.
    const LoadWithout load = LoadFrom({&m_SaveMgr, &m_Tables}, book, "IllustratedBookMgr");
    EXPECT_TRUE(load.calledBack);
    EXPECT_TRUE(load.NamesOnce({"UnLockMgr", "UserMgr"}, {"SaveMgr"}));
    EXPECT_FALSE(book.netIllustratedBook.has_value());
    book.Dispose();
}

} // namespace player_test
