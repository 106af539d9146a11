// The stage's dungeon runs: entry, countdown, waves, results and the way back to the main line.
#include "battle/stage/PlayStage.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterResultPanel.h"
#include "battle/dungeonpanels/ChapterResultPanelParam.h"
#include "battle/dungeonpanels/FailPanel.h"
#include "battle/dungeonpanels/FailPanelParam.h"
#include "battle/dungeonpanels/IChapterLottery.h"
#include "battle/dungeonpanels/SpecialChapterResultPanel.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelParam.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/entities/monsters/MonsterEntityKinds.h"
#include "battle/maps/MapMgr.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "core/ActionExtentions.h"
#include "core/models/ModelInitPropBase.h"
#include "core/models/ModelMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "tables/rows/MapTable.h"
#include "tables/rows/RewardTable.h"
#include "ui/panels/UIManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr std::int32_t GoldChapterId = 120;
// The gold-dungeon counter a won level raises (the victory panel's monthly-card offer reads it).
constexpr std::int32_t CountedGoldWin = 1;

} // namespace

// The dynamic_cast gives null both when no chapter is selected and when the selected one is not a
// BattleChapterInfo, so callers test for null before using the result. userMgr itself must be set.
BattleChapterInfo* PlayStage::CurBattleChapter() const
{
    return dynamic_cast<BattleChapterInfo*>(userMgr->CurChapterInfo());
}

// A negative value is stored but not announced, so listeners of the event only receive 0 or more.
void PlayStage::SetCurChapterRemainTime(std::int32_t value)
{
    curChapterRemainTime = value;
    if (value >= 0) OnChapterRemainTimeChangeEvent.Invoke(value);
}

// On false, sceneId is left as the caller had it, so the result has to be checked before it is
// used.
bool PlayStage::ChapterSceneId(std::int32_t& sceneId) const
{
    const BattleChapterInfo* cur = CurBattleChapter();
    if (cur == nullptr || cur->Table() == nullptr) return false;
    sceneId = cur->Table()->SceneId;
    return true;
}

// Without a current dungeon or its table row, the kind name is looked up for type 0.
std::string PlayStage::ChapterMonsterKind() const
{
    const BattleChapterInfo* cur = CurBattleChapter();
    const std::int32_t type = cur != nullptr && cur->Table() != nullptr ? cur->Table()->Type : 0;
    return std::string(MonsterEntityKinds::KindName(type));
}

void PlayStage::SaveChapterEarned()
{
    userMgr->SaveNetData();
}

// Tasks are removed by binding the same object and method again, not by a stored id. A task added
// for a dungeon run has to be listed here as well, or it keeps firing after the run ends.
void PlayStage::RemoveChapterTasks()
{
    timer->RemoveTask(m_Lifetime.Bind(this, &PlayStage::TickChapterRemainTime));
    timer->RemoveTask(m_Lifetime.Bind(this, &PlayStage::RefreshChapterMonsters));
    timer->RemoveTask(m_Lifetime.Bind(this, &PlayStage::EndChapterByTime));
}

// ---------------------------------------------------------------------------------------------
// Entering

void PlayStage::ToChapterBattle(bool keySpent)
{
    if (!m_Running)
    {
        // The entry paid for nothing, so what it cost goes back (to the player, when there is one).
        engine::Log::Failure("the battle is not running; the dungeon is not entered");
        if (keySpent && userMgr != nullptr) userMgr->BackChapterKey();
        return;
    }
    BattleChapterInfo* cur = CurBattleChapter();
    if (cur == nullptr)
    {
        // Nothing to fight: the entry paid for nothing, so what it cost goes back.
        engine::Log::Failure("no current dungeon to run; the battle stays on the main line");
        if (keySpent) userMgr->BackChapterKey();
        return;
    }
    MonsterEntityKinds::Register();
    m_BState = BattleState::Chapter;
    // Start is what ReallyToChapter expects once the screen is covered, and it makes
    // ChapterMonstersToBattle keep the current wave instead of moving to the next.
    m_CState = ChapterState::Start;
    // Remembered for the whole run: losing or leaving gives a key back only while this is true,
    // and lowers it afterwards.
    m_ChapterKeySpent = keySpent;
    m_ChapterResultTaken = false;
    m_ChapterReGamePending = false;
    ClearBattle();
    mapMgr->ClearBossTick();
    cur->Start();
    // The former run's connection goes first. A dungeon that is not a TraitsInstanceChapterInfo
    // makes no new one, so an old dungeon cannot end this run.
    m_ChapterAllFloorCleared.Disconnect();
    if (auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(cur))
        m_ChapterAllFloorCleared = traits->OnAllFloorClearedEvent.Connect(
            m_Lifetime.Bind(this, &PlayStage::OnChapterAllFloorCleared));
    BattleToChapterEvent.Invoke(true);

    // The mask may finish after the stage is gone, so the callback holds a watched handle and does
    // nothing when it comes back null.
    const engine::Handle<PlayStage> alive = m_Lifetime.Watch(this);
    const engine::Action<> faded(
        [alive]
        {
            if (PlayStage* self = alive.Get())
                self->SetSceneMap(self->m_Lifetime.Bind(self, &PlayStage::ReallyToChapter));
        });
    // Without a UI there is no mask to wait for, and the entry continues at once through the same
    // callback.
    if (uiMgr != nullptr)
        uiMgr->ShowFullScreenMaskOnce(faded);
    else
        ActionExtentions::SafeInvoke(faded);
}

void PlayStage::ReallyToChapter()
{
    // The run may have been left while the background loaded.
    if (m_BState != BattleState::Chapter || m_CState != ChapterState::Start || m_ChapterResultTaken) return;
    // cur may be null here; the run then starts with a limit of 0 and the first tick ends it.
    BattleChapterInfo* cur = CurBattleChapter();
    RefreshHero();
    MonstersPreBattle();
    // The fraction of a second is dropped, as the countdown shows whole seconds.
    SetCurChapterRemainTime(cur != nullptr ? static_cast<std::int32_t>(cur->CurTimeLimit()) : 0);
    timer->AddTask(1.0f, true, m_Lifetime.Bind(this, &PlayStage::TickChapterRemainTime));
}

// ---------------------------------------------------------------------------------------------
// Countdown

void PlayStage::TickChapterRemainTime()
{
    // Zero is shown for one full second before the run ends. With a limit of 30.7 the countdown
    // starts at 30, thirty ticks bring it to 0, and the thirty-first calls EndChapterByTime.
    if (curChapterRemainTime > 0)
    {
        SetCurChapterRemainTime(curChapterRemainTime - 1);
        return;
    }
    EndChapterByTime();
}

// Shared end of a run for a time-out and for all floors cleared. HandleChapterResult decides what
// the run was worth, then OnReGame follows whatever the outcome.
void PlayStage::EndChapterByTime()
{
    // The tasks go before the check below, so a late call for a run that is already decided still
    // stops the countdown.
    RemoveChapterTasks();
    if (m_BState != BattleState::Chapter || m_ChapterResultTaken) return;
    ClearBattle();
    HandleChapterResult();
    OnReGame();
}

void PlayStage::OnChapterAllFloorCleared()
{
    // Raised inside a hit on the boss: the field is cleared from the next timer pass, not in
    // the middle of the boss's own HP change.
    timer->AddTask(0.0f, false, m_Lifetime.Bind(this, &PlayStage::EndChapterByTime));
}

// ---------------------------------------------------------------------------------------------
// Spawning and waves

void PlayStage::RefreshChapterMonsters()
{
    curWaveMonsterModels.clear();
    BattleChapterInfo* cur = CurBattleChapter();
    std::vector<std::shared_ptr<LumoFrameWork::ModelInitPropBase>> props;
    if (cur != nullptr)
        for (const std::shared_ptr<MonsterInfo>& info : cur->CurWaveMonsters())
            if (info) props.push_back(std::make_shared<LumoFrameWork::ModelInitPropBase>(info));
    // Null entries were skipped above, so a wave holding nothing but nulls counts as empty too.
    if (props.empty())
    {
        // A wave that could never be cleared ends as a cleared one.
        engine::Log::Failure(
            "dungeon " + std::to_string(cur != nullptr ? cur->Id() : 0) + " has no monsters on wave " +
            std::to_string(cur != nullptr ? cur->CurWaveIndex() : 0) + "; the wave counts as won");
        battleResult = true;
        OnChapterWaveCleared();
        return;
    }
    ++m_MonsterGeneration;
    modelMgr->CreateModels<MonsterModel>(props);
}

void PlayStage::OnChapterWaveCleared()
{
    // A run that was timed out or left has its result already, so a wave cleared after that
    // neither advances nor pays.
    if (m_ChapterResultTaken) return;
    // ChapterMonstersToBattle reads this later and moves on to the next wave, unless the level is
    // finished.
    m_CState = ChapterState::Success;
    BattleChapterInfo* cur = CurBattleChapter();
    // A wave before the last is only marked as finished and the next one is prepared; no reward is
    // given and the countdown keeps running. A missing dungeon takes this path too.
    if (cur == nullptr || !cur->IsLevelMaxWave())
    {
        userMgr->SetCurChapterInfoFinishLevelCurWave();
        MonstersPreBattle();
        return;
    }
    // The result is claimed before anything is granted, so EndChapterByTime, HandleChapterResult
    // and ChapterRunAway back out from here on and the level is paid once.
    m_ChapterResultTaken = true;
    RemoveChapterTasks();
    // The reward is read from the selected level and granted before that level is marked as
    // finished on the next line.
    ChapterResult();
    userMgr->SetCurChapterInfoFinishLevel();
    ChapterBattleLayoutEvent.Invoke(false, true);
    MonitorPopGiftOfGoldChapter(cur);
    // The reward, the finished level and the day's gold counter are on disk before any panel
    // can be closed, or the program is.
    SaveChapterEarned();
    if (uiMgr != nullptr)
        uiMgr->ShowFullScreenMaskOnce(m_Lifetime.Bind(this, &PlayStage::OnChapterWonMaskFaded));
    else
        OnChapterWonMaskFaded();
}

void PlayStage::OnChapterWonMaskFaded()
{
    MonstersPreBattle();
}

// Called once for a won last wave, not for each wave: with the counter at 3, winning dungeon 120
// stores 4, and winning another dungeon leaves it at 3.
void PlayStage::MonitorPopGiftOfGoldChapter(ChapterInfo* cur)
{
    if (cur == nullptr || cur->Id() != GoldChapterId) return;
    userMgr->SetTodayCointChapterCount(userMgr->TodayCointChapterCount() + CountedGoldWin);
}

void PlayStage::ChapterMonstersToBattle()
{
    BattleChapterInfo* cur = CurBattleChapter();
    if (cur == nullptr)
    {
        engine::Log::Failure("no current dungeon; the battle goes back to the main line");
        m_BState = BattleState::Main;
        mapMgr->ResetMap();
        return;
    }
    // This comes before the switch because a won last wave also leaves Success, which would ask
    // for one more wave. A special dungeon that ran out of time is finished as well, so it is
    // reported as completed although its state may be Fail.
    if (cur->IsLevelFinish())
    {
        m_BState = BattleState::Main;
        m_ChapterAllFloorCleared.Disconnect();
        // Kept as the run's duration although it is the main line's boss countdown.
        const std::int32_t duration = mapMgr->CurBossTime();
        mapMgr->ResetMap();
        // A level without a reward row is still reported, with reward id 0.
        const RewardTable* reward = cur->CurSelectLevelRewardTable();
        DungeonCompletedPointEvent.Invoke(cur->Id(), cur->CurSelectLevelName(), duration,
                                          reward != nullptr ? reward->Id : 0,
                                          cur->CurSelectLevelRewardCount());
        return;
    }
    // Start fights the wave already selected, Success steps to the next one, and Fail reports the
    // loss and returns to the main line. In the first two cases the battle stays in the dungeon.
    switch (m_CState)
    {
    case ChapterState::Start:
        break;
    case ChapterState::Success:
        userMgr->CurChapterInfoNextWave();
        break;
    case ChapterState::Fail:
        DungeonFailPointEvent.Invoke(cur->Id());
        m_BState = BattleState::Main;
        m_ChapterAllFloorCleared.Disconnect();
        mapMgr->ResetMap();
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Results

void PlayStage::HandleChapterResult()
{
    // Whoever sets this flag first owns the outcome: the last wave, the time-out or the player
    // leaving.
    if (m_ChapterResultTaken) return;
    m_ChapterResultTaken = true;
    BattleChapterInfo* cur = CurBattleChapter();
    if (cur == nullptr) return;
    // A special dungeon has no losing time-out: the level is finished, the highest level may move
    // on, the reward is granted and saved, and no key comes back.
    if (cur->Table() != nullptr && cur->Table()->Special)
    {
        cur->SetLevelFinish();
        cur->AutoChangeCurMaxLevelId();
        ChapterResult();
        SaveChapterEarned();
        return;
    }
    // Only a key paid at the entry comes back; an entry paid by an ad spent none.
    if (m_ChapterKeySpent)
    {
        userMgr->BackChapterKey();
        // Lowered together with the refund, so one paid key is returned at most once.
        m_ChapterKeySpent = false;
        SaveChapterEarned();
    }
    OpenFailPanel();
}

void PlayStage::OpenFailPanel()
{
    // The event is raised even without a UI; only the panel is skipped.
    OpenFailPanelEvent.Invoke();
    if (uiMgr != nullptr) uiMgr->OpenPanel<FailPanel>(std::make_shared<FailPanelParam>());
}

// Each call grants the reward again, as nothing here checks for an earlier one. Callers set
// m_ChapterResultTaken first and save afterwards.
void PlayStage::ChapterResult()
{
    BattleChapterInfo* cur = CurBattleChapter();
    if (cur == nullptr) return;
    if (auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(cur))
    {
        // Everything the draw reads from param is filled in before DrawRewards is called. The same
        // object then goes to the panel, so what is shown is what was granted.
        auto param = std::make_shared<SpecialChapterResultPanelParam>();
        param->MaxAtk = traits->MaxAtk();
        param->RewardCount = traits->OtherRewardCount();
        param->RewardLv = traits->OtherRewardLv();
        // The panel gets its own copy, independent of the dungeon's RewardInfo.
        if (traits->RewardInfo) param->RewardInfo = std::make_shared<::RewardInfo>(*traits->RewardInfo);
        param->Rewards = SpecialChapterResultPanel::DrawRewards(*param, IChapterLottery::Current());
        // Granted now; the panel only shows what the run earned.
        userMgr->AddReward(&param->Rewards);
        if (uiMgr != nullptr) uiMgr->OpenPanel<SpecialChapterResultPanel>(param);
        return;
    }
    const RewardTable* reward = cur->CurSelectLevelRewardTable();
    const std::int32_t rewardId = reward != nullptr ? reward->Id : 0;
    const double rewardCount = cur->CurSelectLevelRewardCount();
    // A missing row grants nothing, but the result panel still opens, with reward id 0.
    if (reward == nullptr)
        engine::Log::Failure("dungeon " + std::to_string(cur->Id()) + " level " +
                             std::to_string(cur->CurSelectLevelId()) +
                             " has no reward row; nothing is granted");
    else
        userMgr->AddReward(rewardId, rewardCount, true);
    if (uiMgr != nullptr)
        uiMgr->OpenPanel<ChapterResultPanel>(
            std::make_shared<ChapterResultPanelParam>(rewardId, rewardCount));
}

// ---------------------------------------------------------------------------------------------
// Losing and leaving

void PlayStage::OnChapterReGame()
{
    RemoveChapterTasks();
    // With Fail set, ChapterMonstersToBattle goes back to the main line, unless the level was
    // finished.
    m_CState = ChapterState::Fail;
    ChapterBattleLayoutEvent.Invoke(false, true);
    // One way back at a time: a time-out and a death in the same frame make one hero.
    if (m_ChapterReGamePending) return;
    m_ChapterReGamePending = true;
    if (uiMgr != nullptr)
        uiMgr->ShowFullScreenMaskOnce(m_Lifetime.Bind(this, &PlayStage::OnChapterReGameMaskFaded));
    else
        OnChapterReGameMaskFaded();
}

void PlayStage::OnChapterReGameMaskFaded()
{
    // Lowered before the hero is rebuilt, so a later loss can start its own way back.
    m_ChapterReGamePending = false;
    RefreshHero();
    MonstersPreBattle();
}

void PlayStage::ChapterRunAway()
{
    // Leaving needs a running battle, a dungeon and an undecided result. A second press, or one
    // after the last wave is won, stops here and changes nothing.
    if (!m_Running || m_BState != BattleState::Chapter || m_ChapterResultTaken)
    {
        engine::Log::Failure("no dungeon run to leave");
        return;
    }
    m_ChapterResultTaken = true;
    RemoveChapterTasks();
    ClearBattle();
    battleResult = false;
    m_CState = ChapterState::Fail;
    ChapterBattleLayoutEvent.Invoke(false, true);
    BattleChapterInfo* cur = CurBattleChapter();
    // Tracked before the key comes back, with the balance before it; an ad entry gets none back.
    if (m_ChapterKeySpent && cur != nullptr) RunAwayDungeonPointEvent.Invoke(cur->Id());
    // Set here as well, so an OnChapterReGame during the fade does not start a second return and a
    // second hero.
    m_ChapterReGamePending = true;
    if (uiMgr != nullptr)
        uiMgr->ShowFullScreenMaskOnce(m_Lifetime.Bind(this, &PlayStage::OnChapterRunAwayMaskFaded));
    else
        OnChapterRunAwayMaskFaded();
}

void PlayStage::OnChapterRunAwayMaskFaded()
{
    m_ChapterReGamePending = false;
    // The key comes back only once the screen is covered, and the save follows only when one was
    // returned.
    if (m_ChapterKeySpent)
    {
        userMgr->BackChapterKey();
        m_ChapterKeySpent = false;
        SaveChapterEarned();
    }
    RefreshHero();
    MonstersPreBattle();
}
