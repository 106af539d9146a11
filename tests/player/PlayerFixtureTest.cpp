/*
 * Checks that a manager added by a test is built, injected, configured and loaded by the player
 * fixture once the player record is in, and that both records survive a restart. The added manager
 * raises a load count in its own record at each load and notes whether the player manager had
 * already loaded. The test reads these marks before and after Restart().
 */
#include "PlayerFixture.h"

#include "core/save/RecordJson.h"

#include <memory>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

struct NetCounter
{
    int Loads = 0;

    RECORD_FIELDS(NetCounter, Loads)
};

// A persisted manager of another area: counts its loads in its own record (kind 21) and sees
// the player record through injection.
class CounterMgr final : public LumoFrameWork::INetHandler, public Injection::IInjectable
{
public:
    void InjectMembers(Injection::Injector& injector) override
    {
        injector.Member(m_SaveMgr);
        injector.Member(userMgr);
    }
    void InitNetData(engine::Action<> callBack) override
    {
        LoadNetRecord<NetCounter>(m_SaveMgr, GameEnum::NetType::ResearchMgr,
                                  [this, callBack](NetCounter& record)
                                  {
                                      m_Record = record;
                                      // The raised count lives in this copy and goes to the store
                                      // only through SaveNetData().
                                      ++m_Record.Loads;
                                      userBuiltFirst = userMgr != nullptr && userMgr->Inited();
                                      FinishInit(callBack);
                                  });
    }
    void SaveNetData() override { SaveNetRecord(m_SaveMgr, GameEnum::NetType::ResearchMgr, m_Record); }

    UserMgr* userMgr = nullptr;
    bool userBuiltFirst = false;
    bool configured = false;
    NetCounter m_Record;

private:
    LumoFrameWork::SaveMgr* m_SaveMgr = nullptr;
};

class PlayerFixtureTest : public PlayerFixture
{
protected:
    const std::vector<PlayerExtraManager>& ExtraManagers() const override { return m_MyExtras; }

    // The cast in the configure step is valid because the factory before it makes this very type.
    std::vector<PlayerExtraManager> m_MyExtras{{5, "CounterMgr",
                                                [](PlayerFixture&) { return std::make_shared<CounterMgr>(); },
                                                [](PlayerFixture&, LumoFrameWork::INetHandler& manager)
                                                { static_cast<CounterMgr&>(manager).configured = true; }}};
};

TEST_F(PlayerFixtureTest, ExtrasLoadAfterThePlayerRecordAndReadBackAfterARestart)
{
    CounterMgr* counter = Extra<CounterMgr>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->configured);
    EXPECT_TRUE(counter->userBuiltFirst);
    EXPECT_EQ(counter->userMgr, &User());
    EXPECT_EQ(counter->m_Record.Loads, 1);

    User().SetGems(321.0);
    Restart();
    // Fetched anew instead of reusing the pointer from before the restart. The count must be 2:
    // the first load raised 0 to 1 and the second raises the saved 1; a lost record would give 1
    // again.
    counter = Extra<CounterMgr>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->m_Record.Loads, 2);
    EXPECT_EQ(User().Gems(), 321.0);
    EXPECT_EQ(counter->userMgr, &User());
}

} // namespace
} // namespace player_test
