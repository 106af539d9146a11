/*
 * Drives the player record's reward and payment calls and checks the stored value, the query
 * results and the raised events against each other. Most tests connect a RewardEvents recorder,
 * act, and then take its log, so a comparison sees just the events since the previous take. The
 * UserMgrRewardTest fixture puts the balances at 10 before a test body runs, and the expected
 * numbers are worked out from that start. RewardInfo keeps its reward rows in a static list, so
 * tests that fill it by hand or leave rows in it clear it at their end.
 */
#include "PlayerFixture.h"

#include "player/EquipmentInfo.h"
#include "player/HeroInfo.h"
#include "player/IDiggerMgr.h"
#include "player/PartnerInfo.h"
#include "player/RewardInfo.h"
#include "player/ShopGemInfo.h"
#include "player/SkillInfo.h"
#include "support/LogCapture.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/DiamondTable.h"
#include "tables/rows/RewardTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

using RewardType = GameEnum::RewardType;

// The mining manager as the player record sees it.
class FakeDigger final : public IDiggerMgr
{
public:
    double stone() const override { return m_Counts.at(DiggerPropType::mine); }
    double hoe() const override { return m_Counts.at(DiggerPropType::hoe); }
    double drill() const override { return m_Counts.at(DiggerPropType::drill); }
    double bomb() const override { return m_Counts.at(DiggerPropType::bomb); }
    void AddReward(DiggerPropType type, double amount) override { m_Counts[type] += amount; }
    bool CanCost(std::int32_t rewardId, std::int32_t cost) const override
    {
        // The question is recorded before it is answered, so a test can see which cost the record
        // passed on as well as the outcome.
        asked.emplace_back(rewardId, cost);
        // The cost arrives as a negative change, so it is added and the rest must not fall below
        // 0. With 3 held, a cost of -3 leaves 0 and is payable, while -4 leaves -1 and is not.
        return m_Counts.at(Prop(rewardId)) + cost >= 0;
    }

    // All four props start with an entry because the getters read with at(), which throws on an
    // absent key.
    std::map<DiggerPropType, double> m_Counts{{DiggerPropType::mine, 0},
                                              {DiggerPropType::hoe, 0},
                                              {DiggerPropType::drill, 0},
                                              {DiggerPropType::bomb, 0}};
    // Mutable because CanCost is const in the interface and still has to note its call here.
    mutable std::vector<std::pair<std::int32_t, std::int32_t>> asked;

private:
    // Picks the counter for a reward id. Any id not listed lands on bomb, which is how 1197 gets
    // there, so the fake does not tell an unknown id from the bomb reward.
    static DiggerPropType Prop(std::int32_t rewardId)
    {
        switch (rewardId)
        {
        case 1195:
            return DiggerPropType::mine;
        case 1194:
            return DiggerPropType::hoe;
        case 1196:
            return DiggerPropType::drill;
        default:
            return DiggerPropType::bomb;
        }
    }
};

// Every change event of the balances, as "name:value".
class RewardEvents
{
public:
    // The handlers capture this, so a recorder has to stay at its address while the events can
    // fire. The order of the calls here does not matter: the log follows the order in which the
    // events are raised.
    explicit RewardEvents(UserMgr& user)
    {
        Watch(user.OnCoinChangeEvent, "coin");
        Watch(user.OnTalentsChangeEvent, "talent");
        Watch(user.OnCrystalChangeEvent, "crystal");
        Watch(user.OnRelicPointChangeEvent, "relic");
        Watch(user.OnAtrChangeEvent, "atr");
        Watch(user.OnGemsChangeEvent, "gems");
        Watch(user.OnGemsChapterKeyChangeEvent, "gemsKey");
        Watch(user.OnCoinChapterKeyChangeEvent, "coinKey");
        Watch(user.OnSweepVillageKeyChangeEvent, "sweepKey");
        Watch(user.OnZhuRuKingKeyChangeEvent, "zhuRuKey");
        Watch(user.OnShowCoinChangeEvent, "showCoin");
        Watch(user.OnShowGemsChangeEvent, "showGems");
        Watch(user.OnChapterInfoChangeEvent, "chapter");
        Watch(user.OnSkipAllAdEvent, "skipAllAd");
        Watch(user.OnPartnerInfosChangeEvent, "partners");
        Watch(user.OnSkillInfosChangeEvent, "skills");
        Watch(user.OnEquipmentInfosChangeEvent, "equipments");
        Watch(user.OnFactorChangeEvent, "factor");
    }

    // Swapping hands the log over and leaves an empty one behind, so a second call with no event
    // in between returns an empty list.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(m_Log);
        return out;
    }

private:
    // The value is cut to a whole number for the log: both 15.0 and 15.7 read as "coin:15".
    // Fractions therefore have to be checked on the balance itself.
    void Watch(engine::Sink<double>& list, std::string name)
    {
        m_Connections.push_back(
            list.Connect([this, name](double value)
                         { m_Log.push_back(name + ":" + std::to_string(static_cast<long long>(value))); }));
    }
    // Overload for events without a value. The entry is the bare name, so a change of chapter info
    // reads "chapter" with no colon.
    void Watch(engine::Sink<>& list, std::string name)
    {
        m_Connections.push_back(list.Connect([this, name] { m_Log.push_back(name); }));
    }

    std::vector<std::string> m_Log;
    std::vector<engine::Connection> m_Connections;
};

// Gives the tests a record with round balances, so that a gain of 5 reads 15 and a loss of 16 is
// one that cannot be paid.
class UserMgrRewardTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the record is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // Every balance at a known start.
        NetUserInfo& record = *User().GetNetUserInfo();
        // The fields are written directly, which bypasses the gain path: no coin bonus is applied
        // and the start is exactly 10.
        record.Coins = record.Gems = record.Talent = record.Crystal = record.RelicPoint = record.Atr = 10.0;
        record.GemsChapterKey = record.CoinChapterKey = record.SweepVillageKey = record.ZhuRuKingKey = 10.0;
        // The shown amounts are kept apart from the balances and need their own start. A test
        // connects its recorder after this, so these calls leave no entries in its log.
        User().SetShowCoin(10.0);
        User().SetShowGems(10.0);
    }
};

TEST_F(UserMgrRewardTest, EveryBalanceRewardLandsInItsFieldWithItsEvent)
{
    struct Case
    {
        std::int32_t rewardId;
        RewardType type;
        // A pointer to member lets one loop read and reset a different field of the record for
        // each case.
        double NetUserInfo::*field;
        std::vector<std::string> events;
    };
    // A gain of 5 on 10 gives the 15 in the events. The lists are compared in order, so the four
    // key rewards must raise their own event first and the chapter event after it.
    const std::vector<Case> cases = {
        {1001, RewardType::Coin, &NetUserInfo::Coins, {"coin:15"}},
        {1002, RewardType::Talent, &NetUserInfo::Talent, {"talent:15"}},
        {1003, RewardType::Crystal, &NetUserInfo::Crystal, {"crystal:15"}},
        {1004, RewardType::RelicPoint, &NetUserInfo::RelicPoint, {"relic:15"}},
        {1005, RewardType::Atr, &NetUserInfo::Atr, {"atr:15"}},
        {1006, RewardType::Gems, &NetUserInfo::Gems, {"gems:15"}},
        {1007, RewardType::GemsChapterKey, &NetUserInfo::GemsChapterKey, {"gemsKey:15", "chapter"}},
        {1008, RewardType::CoinChapterKey, &NetUserInfo::CoinChapterKey, {"coinKey:15", "chapter"}},
        {1009, RewardType::SweepVillageKey, &NetUserInfo::SweepVillageKey, {"sweepKey:15", "chapter"}},
        {1010, RewardType::ZhuRuKingKey, &NetUserInfo::ZhuRuKingKey, {"zhuRuKey:15", "chapter"}},
    };
    RewardEvents events(User());
    for (const Case& c : cases)
    {
        EXPECT_EQ(User().GetRewardType(c.rewardId), static_cast<std::int32_t>(c.type)) << c.rewardId;
        User().AddReward(c.rewardId, 5.0, true);
        EXPECT_EQ(User().GetNetUserInfo()->*c.field, 15.0) << c.rewardId;
        EXPECT_EQ(User().GetRewardCount(c.rewardId), 15.0) << c.rewardId;
        EXPECT_EQ(events.Take(), c.events) << c.rewardId;

        // Nothing for 0, and nothing for a loss that would go below 0.
        User().AddReward(c.rewardId, 0.0, true);
        // 15 - 16 would be -1. The loss is refused as a whole rather than cut down to the 15 that
        // are there.
        User().AddReward(c.rewardId, -16.0, true);
        EXPECT_EQ(User().GetNetUserInfo()->*c.field, 15.0) << c.rewardId;
        EXPECT_TRUE(events.Take().empty()) << c.rewardId;

        // A second id of the same type (the half-day coins) goes to the same balance.
        User().GetNetUserInfo()->*c.field = 10.0;
    }
    // The loop put Coins back to 10, so one more coin through this other id has to read 11.
    User().AddReward(1211, 1.0, true);
    EXPECT_EQ(User().Coin(), 11.0);
}

// Walks each balance from 10 to 6 to 0 and tries an unaffordable cost on the way. Paying the exact
// balance is allowed, paying any more changes nothing.
TEST_F(UserMgrRewardTest, PayingNeverDrivesABalanceNegative)
{
    RewardEvents events(User());
    for (const std::int32_t id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010})
    {
        EXPECT_TRUE(User().CanCost(id, 10.0)) << id;
        EXPECT_TRUE(User().CanCost(id, -10.0)) << id; // the sign of a cost does not matter
        EXPECT_FALSE(User().CanCost(id, 10.5)) << id;
        // 10.5 is more than the 10 held, so the call must leave the balance whole, with no partial
        // payment.
        User().Cost(id, 10.5);
        EXPECT_EQ(User().GetRewardCount(id), 10.0) << id;
        // Cost takes the size of the amount, so -4 is a payment of 4 and leaves 6. Were the sign
        // kept, this would be a gain to 14.
        User().Cost(id, -4.0);
        EXPECT_EQ(User().GetRewardCount(id), 6.0) << id;
        User().Cost(id, 6.0);
        EXPECT_EQ(User().GetRewardCount(id), 0.0) << id;
        EXPECT_FALSE(User().CanCost(id, 0.01)) << id;
    }
    // Unknown ids and types without a balance: never payable, nothing moves.
    for (const std::int32_t id : {0, 999999, 21011, 11001, 1024, 1201, 1195})
    {
        // Even a cost of 0 is refused, which sets "this id has no balance" apart from "the balance
        // is too low".
        EXPECT_FALSE(User().CanCost(id, 0.0)) << id;
        User().Cost(id, 1.0);
    }
    std::vector<std::string> seen = events.Take();
    // The gems reach 0 once, by the payment of 6. Whole entries are compared, so "showGems:0" is
    // not counted, and a second "gems:0" would mean that a later refused payment still raised the
    // event.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "gems:0"), 1);
}

TEST_F(UserMgrRewardTest, PayingLowersTheShownCoinsAndGemsButNotBelowZero)
{
    // The shown gems are put below the 10 held, so that a payment of 4 is covered by the balance
    // but not by the shown amount.
    User().SetShowGems(3.0); // a count-up animation still running
    RewardEvents events(User());
    User().Cost(1006, 4.0);
    EXPECT_EQ(User().Gems(), 6.0);
    // 3 - 4 would be -1, so the shown amount stops at 0 while the balance goes on to 6.
    EXPECT_EQ(User().ShowGems(), 0.0);
    User().Cost(1001, 4.0);
    EXPECT_EQ(User().Coin(), 6.0);
    EXPECT_EQ(User().ShowCoin(), 6.0);
    // The order is part of the check: the balance event comes before the event of the shown
    // amount, for gems and for coins.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"gems:6", "showGems:0", "coin:6", "showCoin:6"}));
    // A payment refused shows nothing either.
    User().Cost(1001, 100.0);
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(UserMgrRewardTest, CoinGainsCarryTheCoinBonusAndPaymentsAreExact)
{
    // A bonus of 0.5 makes the coin factor 1.5, which turns a gain of 100 into 150 further down.
    User().SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::Blessing, GameEnum::AttType::AddCoin, 0.5,
                                       true);
    // Fatal on purpose, since the amounts below rest on a factor of exactly 1.5.
    ASSERT_DOUBLE_EQ(User().GetAllFactors(GameEnum::AttType::AddCoin, -1), 1.5);
    User().SetCoin(0.0);
    User().AddReward(1001, 100.0, true);
    EXPECT_DOUBLE_EQ(User().Coin(), 150.0);
    // 120 lies between the bare cost of 100 and the 150 it would be with the factor. Only an exact
    // payment goes through and leaves 20.
    User().SetCoin(120.0);
    User().SetShowCoin(120.0);
    User().Cost(1001, 100.0);
    EXPECT_DOUBLE_EQ(User().Coin(), 20.0);
    EXPECT_DOUBLE_EQ(User().ShowCoin(), 20.0);
    // A negative amount given directly is exact too, and refused below 0.
    User().AddReward(1001, -15.0, true);
    // 20 - 15 = 5. With the factor the loss would be 22.5, more than the 20 held, and the coins
    // would have stayed at 20.
    EXPECT_DOUBLE_EQ(User().Coin(), 5.0);
    User().AddReward(1001, -15.0, true);
    // 5 - 15 would be -10, so the second loss is refused and the 5 stay.
    EXPECT_DOUBLE_EQ(User().Coin(), 5.0);
}

TEST_F(UserMgrRewardTest, TheSkipAllAdsRewardSetsItsFlagWhateverTheCount)
{
    RewardEvents events(User());
    EXPECT_FALSE(User().SkipAllAd());
    // A count of 0 gives nothing for a balance, but this reward still sets its flag. The event
    // comes as well although the last argument, which holds back the events of item rewards, is
    // false.
    User().AddReward(1024, 0.0, false);
    EXPECT_TRUE(User().SkipAllAd());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"skipAllAd"}));
}

TEST_F(UserMgrRewardTest, RewardsWithoutABalanceChangeNothing)
{
    RewardEvents events(User());
    // The whole record is kept as text, so a change to any field that is written out shows up, not
    // just one to the balances.
    const std::string before = LumoFrameWork::RecordJson::ToText(*User().GetNetUserInfo());
    // Sludge equipment, pass activity, boxes, an unknown id, and mining before the mining manager.
    for (const std::int32_t id : {1198, 1023, 1201, 424242, 1195, 1194, 1196, 1197})
    {
        User().AddReward(id, 5.0, true);
        EXPECT_EQ(User().GetRewardCount(id), 0.0) << id;
    }
    EXPECT_EQ(LumoFrameWork::RecordJson::ToText(*User().GetNetUserInfo()), before);
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(UserMgrRewardTest, MiningRewardsGoThroughTheMiningManagerOnceItIsThere)
{
    FakeDigger digger;
    // From here on the four mining ids are answered by the fake. Without a manager they read 0 and
    // cannot be paid.
    User().diggerMgr = &digger;
    struct Case
    {
        std::int32_t rewardId;
        DiggerPropType prop;
    };
    for (const Case c : {Case{1195, DiggerPropType::mine}, Case{1194, DiggerPropType::hoe},
                         Case{1196, DiggerPropType::drill}, Case{1197, DiggerPropType::bomb}})
    {
        User().AddReward(c.rewardId, 3.0, true);
        EXPECT_EQ(digger.m_Counts[c.prop], 3.0) << c.rewardId;
        EXPECT_EQ(User().GetRewardCount(c.rewardId), 3.0) << c.rewardId;
        EXPECT_TRUE(User().CanCost(c.rewardId, 3.0)) << c.rewardId;
        // The sign of the cost is dropped before the manager is asked: 3 - 4 = -1, so it is
        // refused. Had -4 been passed on as a gain, the answer would be true.
        EXPECT_FALSE(User().CanCost(c.rewardId, -4.0)) << c.rewardId;
        User().Cost(c.rewardId, 2.0);
        // The payment reaches the manager as an AddReward of -2, so 3 becomes 1.
        EXPECT_EQ(digger.m_Counts[c.prop], 1.0) << c.rewardId;
    }
    EXPECT_EQ(User().MineStone(), 1.0);
    EXPECT_EQ(User().MineHoe(), 1.0);
    EXPECT_EQ(User().MineDrill(), 1.0);
    EXPECT_EQ(User().MineBomb(), 1.0);
    // The mining manager is asked with the negative whole cost.
    ASSERT_FALSE(digger.asked.empty());
    // The last direct question for 1197 was about a cost of 4, so the -2 can only come from Cost,
    // which asks the manager before it takes anything.
    EXPECT_EQ(digger.asked.back(), std::make_pair(1197, -2));

    double reported = 0.0;
    // The handler writes to the local variable, so the test can see that the count passed to
    // OnMineHoeChanged arrives unchanged in the event.
    const engine::Connection c = User().OnMineHoeChangeEvent.Connect([&reported](double v) { reported = v; });
    User().OnMineHoeChanged(7.0);
    EXPECT_EQ(reported, 7.0);
    // The fixture's record outlives the local fake, so the pointer is taken back before the fake
    // goes out of scope.
    User().diggerMgr = nullptr;
}

TEST_F(UserMgrRewardTest, AListRaisesOneEventPerItemKindGivenAndOneFactorEvent)
{
    RewardEvents events(User());
    // Three lines of two kinds: the expected list has one event per kind and a single factor event
    // at the end, not one for each line.
    std::vector<RewardInfo> items{RewardInfo(21011, &Tables()), RewardInfo(22011, &Tables()),
                                  RewardInfo(41111, &Tables())};
    User().AddReward(&items);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"partners", "equipments", "factor"}));

    std::vector<RewardInfo> currencies{RewardInfo(1001, &Tables()), RewardInfo(1006, &Tables())};
    // A new line counts 1, so the coins go from 10 to 11, and the gems with this count go to 14.
    // Currencies raise no factor event.
    currencies[1].SetCount(4.0);
    User().AddReward(&currencies);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"coin:11", "gems:14"}));

    std::vector<RewardInfo> none;
    User().AddReward(&none);
    // A null list is accepted like an empty one and raises nothing.
    User().AddReward(nullptr);
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(UserMgrRewardTest, TheGemShopGivesTheOfferAndItsBonus)
{
    const TableRows<DiamondTable> rows = Tables().GetTables<DiamondTable>();
    ASSERT_TRUE(rows && !rows->empty());
    // There is one shop entry for each table row, and an entry points at the table's own row
    // rather than at a copy.
    ASSERT_EQ(User().ShopGemInfos().size(), rows->size());
    const DiamondTable& first = *rows->front();
    ShopGemInfo* entry = User().GetShopGemInfo(first.Id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Table, &first);

    const double gems = User().GetRewardCount(first.RewardId);
    EXPECT_TRUE(User().BuyShopGem(first.Id));
    // The purchase gives the offered amount and the bonus on top of it. The balance is read
    // beforehand, so the check does not depend on where it starts.
    EXPECT_EQ(User().GetRewardCount(first.RewardId), gems + first.RewardNum + first.AddRewardNum);

    EXPECT_EQ(User().GetShopGemInfo(-1), nullptr);
    EXPECT_FALSE(User().BuyShopGem(-1));
    // The cast selects the overload that takes an entry, where null is refused just as an unknown
    // id is.
    EXPECT_FALSE(User().BuyShopGem(static_cast<ShopGemInfo*>(nullptr)));
}

// These lines are built from the tables alone and no test here touches the player record, so the
// extra managers are turned off.
class RewardInfoTest : public PlayerFixture
{
protected:
    bool UsesExtraManagers() const override { return false; }
};

TEST_F(RewardInfoTest, ALineOfAnItemRewardCarriesItsQualityFrame)
{
    struct Case
    {
        std::int32_t id;
        RewardType type;
        GameEnum::QualityType quality;
        std::string icon;
    };
    // The same quality gives a different frame by type: Blue is "blue" for a partner or a skill
    // but "blue2" for equipment. Gems have no quality, and their frame name is empty.
    for (const Case& c : {Case{23011, RewardType::Partner, GameEnum::QualityType::Blue, "blue"},
                          Case{33001, RewardType::Skill, GameEnum::QualityType::Blue, "blue"},
                          Case{43111, RewardType::Equipment, GameEnum::QualityType::Blue, "blue2"},
                          Case{46111, RewardType::Equipment, GameEnum::QualityType::Gold, "gold2"},
                          Case{1006, RewardType::Gems, GameEnum::QualityType::None, ""}})
    {
        const RewardInfo info(c.id, &Tables());
        ASSERT_NE(info.Table, nullptr) << c.id;
        EXPECT_EQ(info.RewardId, c.id);
        EXPECT_EQ(info.RewardType, c.type) << c.id;
        EXPECT_EQ(info.QualityType, c.quality) << c.id;
        EXPECT_EQ(info.QualityIcon, c.icon) << c.id;
        EXPECT_EQ(info.Count, 1.0);
        // The description is the letter T followed by the row's number, so a Description of 12
        // reads "T12".
        EXPECT_EQ(info.Des, "T" + std::to_string(info.Table->Description));
        // The icon takes two steps: ResId leads to the art row, and that row's IconId, as text, is
        // the icon name.
        const ArtResourceTable* art = Tables().GetTableById<ArtResourceTable>(info.Table->ResId);
        ASSERT_NE(art, nullptr) << c.id;
        EXPECT_EQ(info.Icon, std::to_string(art->IconId));
    }
}

TEST_F(RewardInfoTest, AnItemIdFindsTheRewardThatGivesItAndAnUnknownIdGivesAnEmptyLine)
{
    // Rows of a table where a reward id and the item it gives differ.
    RewardTable byId;
    byId.Id = 500;
    byId.ItemId = 600;
    byId.Type = static_cast<std::int32_t>(RewardType::Skill);
    byId.ResId = -1; // no art row
    RewardTable byItem;
    byItem.Id = 700;
    // 33001 is a real skill, so the line can find its quality, while no row in this list has it as
    // its own id. It can be matched through ItemId alone.
    byItem.ItemId = 33001;
    byItem.Type = static_cast<std::int32_t>(RewardType::Skill);
    byItem.ResId = -1;
    // The list holds the addresses of the two local rows. Since it is not empty, a line made from
    // here on searches it instead of the rows of the table file.
    RewardInfo::allTables = {&byId, &byItem};

    testing_support::LogCapture log;
    const RewardInfo item(33001, &Tables());
    EXPECT_EQ(item.Table, &byItem);
    // The line takes the id of the row it found, 700, and not the item id 33001 it was asked for.
    EXPECT_EQ(item.RewardId, 700);
    EXPECT_EQ(item.QualityIcon, "blue");
    EXPECT_TRUE(item.Icon.empty());
    // An absent art row is logged with its id and leaves the icon empty, and the rest of the line
    // is still filled in.
    EXPECT_TRUE(log.Contains("美术资源表找不到 id：-1"));

    const RewardInfo reward(500, &Tables());
    EXPECT_EQ(reward.Table, &byId);

    const RewardInfo none(12345678, &Tables());
    EXPECT_EQ(none.Table, nullptr);
    EXPECT_EQ(none.RewardId, 0);
    // A line that found its row counts 1, so a count of 0 also marks the empty line.
    EXPECT_EQ(none.Count, 0.0);
    EXPECT_EQ(none.RewardType, RewardType::None);
    RewardInfo::allTables.clear();
}

// A later world in the same process (a second run of the game, a benchmark's next variant) makes
// lines after the first world's tables were freed: they never read those rows.
TEST_F(UserMgrRewardTest, LinesMadeAfterTheirTablesWereReleasedReadNoFreedRow)
{
    const RewardInfo gems(1006, &Tables());
    ASSERT_NE(gems.Table, nullptr);
    // Making the first line filled the static list, which is what the release below has to undo.
    ASSERT_FALSE(RewardInfo::allTables.empty());
    Tables().Dispose();
    EXPECT_TRUE(RewardInfo::allTables.empty());
    // With the list emptied and no table manager given, there is nothing to search and the line
    // stays empty. The first line's Table is not read again after the release.
    const RewardInfo later(1006, nullptr);
    EXPECT_EQ(later.Table, nullptr);
    EXPECT_EQ(later.RewardId, 0);
}

// Item rewards (types 11 to 13): copies of the reward row's item, the count truncated.
TEST_F(UserMgrRewardTest, EveryItemRewardLandsInItsItemWithItsEvents)
{
    struct Case
    {
        std::int32_t rewardId;
        RewardType type;
        double count;
        std::int32_t copies;
        bool dispatch;
        std::vector<std::string> events;
    };
    // 2.7 gives 2 copies. The last case turns dispatch off: the 3 copies still arrive, but no
    // event is raised.
    const std::vector<Case> cases = {
        {23011, RewardType::Partner, 2.0, 2, true, {"partners", "factor"}},
        {33001, RewardType::Skill, 2.7, 2, true, {"skills", "factor"}},
        {43111, RewardType::Equipment, 1.0, 1, true, {"equipments", "factor"}},
        {43112, RewardType::Equipment, 3.0, 3, false, {}},
    };
    RewardEvents events(User());
    for (const Case& c : cases)
    {
        EXPECT_EQ(User().GetRewardType(c.rewardId), static_cast<std::int32_t>(c.type)) << c.rewardId;
        User().AddReward(c.rewardId, c.count, c.dispatch);
        // The three item kinds share this base, so the count and the unlock are checked once for
        // all of them.
        const EquipBaseInfo* item = nullptr;
        if (c.type == RewardType::Partner) item = User().GetPartnerInfo(c.rewardId);
        if (c.type == RewardType::Skill) item = User().GetSkillInfo(c.rewardId);
        if (c.type == RewardType::Equipment) item = User().GetEquipmentInfo(c.rewardId);
        ASSERT_NE(item, nullptr) << c.rewardId;
        EXPECT_EQ(item->CurCount(), c.copies) << c.rewardId;
        EXPECT_TRUE(item->Unlock()) << c.rewardId;
        EXPECT_EQ(events.Take(), c.events) << c.rewardId;
        // Items have no balance to read or pay.
        EXPECT_EQ(User().GetRewardCount(c.rewardId), 0.0) << c.rewardId;
        EXPECT_FALSE(User().CanCost(c.rewardId, 1.0)) << c.rewardId;
    }

    // A list: one items-changed event per kind given, one factor event.
    std::vector<RewardInfo> lines;
    for (const std::int32_t id : {23011, 23012, 43111})
        lines.emplace_back(id, &Tables());
    User().AddReward(&lines);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"partners", "equipments", "factor"}));
    // 2 copies from the first case and 1 from the list make 3: a repeated item adds to its count.
    EXPECT_EQ(User().GetPartnerInfo(23011)->CurCount(), 3);
    RewardInfo::allTables.clear();
}

// Heroes: every hero reward of the table owns its hero, once; the player level counts it.
TEST_F(UserMgrRewardTest, EveryHeroRewardOwnsItsHero)
{
    RewardEvents events(User());
    std::int32_t level = User().UserLv;
    int heroRewards = 0;
    for (const RewardTable* row : User().allRewardTables)
    {
        if (row->Type != static_cast<std::int32_t>(RewardType::Hero)) continue;
        ++heroRewards;
        HeroInfo* hero = User().GetHeroInfo(row->ItemId);
        ASSERT_NE(hero, nullptr) << row->Id;
        // Has to be read before the reward is given, since afterwards the hero is owned either
        // way.
        const bool owned = hero->IsUnLock();
        User().AddReward(row->Id, 1.0, true);
        EXPECT_TRUE(hero->IsUnLock()) << row->Id;
        // A hero owned already adds nothing. The running level therefore grows by a hero's level
        // the first time and stays put if another row gives the same hero.
        if (!owned) level += hero->Lv();
        EXPECT_EQ(User().UserLv, level) << row->Id;
        EXPECT_EQ(User().GetRewardCount(row->Id), 0.0) << row->Id;
        EXPECT_FALSE(User().CanCost(row->Id, 1.0)) << row->Id;
    }
    // Without this the test would pass on a table with no hero rows, where the loop checks
    // nothing.
    EXPECT_GT(heroRewards, 0);
    // A hero reward moves no balance.
    for (const std::string& event : events.Take())
        EXPECT_EQ(event, "factor");
}

} // namespace
} // namespace player_test
