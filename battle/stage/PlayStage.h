#pragma once

#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TemplateAsset;
} // namespace engine

namespace Injection
{
class Context;
class Injector;
} // namespace Injection

namespace LumoFrameWork
{
class AssetMgr;
class EntityMgr;
class GameWorld;
class IResLoader;
class ModelMgr;
class PoolMgr;
class Timer;
class UIManager;
} // namespace LumoFrameWork

class AudioMgr;
class BattleChapterInfo;
class ChapterInfo;
class DungeonEntryPanel;
class GameModel;
class GuideMgr;
class MapMgr;
class MonsterEntity;
class MonsterModel;
class RoleEntity;
class RoleModel;
class RoleParamStrengthView;
class SceneMapItem;
class UnLockMgr;
class UserMgr;
class ViewQueueData;

// The battle controller of the game's one scene. The play state has the world create it, installs
// and injects it, calls Init once and Update every frame. It runs the main-line wave cycle on
// one-shot timer tasks (no frame-stepped routines), makes the hero and the monsters through the
// model and entity managers, decides won and lost waves, the boss fight, the hero's death and the
// restart, pauses and resumes the battle, shows the hero's attribute-up effect and drains the
// queue of view actions. Which map and wave come next is MapMgr's.
class PlayStage : public LumoFrameWork::IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    enum class BattleState : std::int32_t
    {
        Start = 0,
        Main = 1,
        Chapter = 2
    };
    enum class ChapterState : std::int32_t
    {
        Start = 0,
        Success = 1,
        Fail = 2
    };

    // Layout: y of the hero and centre of the monsters' band, the scale of their vertical spread,
    // x of the hero and of a wave's first monster. The two x values are scaled by the screen
    // ratio when a stage is made.
    static inline float GroundY = 2.5f;
    static inline float GroundYOffset = 0.2f;
    static inline float HeroStarX = -3.26f;
    static inline float MonsterStarX = 4.05f;

    // The pooled view of the attribute-up effect.
    static constexpr std::string_view roleParamStrengthView = "RoleParamStrengthView";
    // Delays from a decision to the hero running: another state, a kept boss, any other wave.
    static constexpr float NotMainWaveDelay = 0.5f;
    static constexpr float BossWaveDelay = 3.0f;
    static constexpr float MainWaveDelay = 0.6f;
    // From the start of the run: the scene stops, then the wave's monsters are made.
    static constexpr float StopMoveTime = 1.5f;
    static constexpr float RefreshMonstersTime = 1.6f;
    // The tester accounts' unlock-all after the game has started.
    static constexpr float WhiteUnLockDelay = 3.0f;
    static constexpr std::int32_t MusicAudioId = 5001;
    static constexpr std::int32_t HeroDieAudioId = 5415;
    // Tutorial group started by a first boss loss.
    static constexpr std::int32_t FirstBossFailGuideGroup = 21;

    // ---- moments the battle raises for the libraries above it (tracking, analytics, panels) ----
    // The main-line fight was lost on this map (id, the row's HFName): the "dungeon_fail" point.
    static inline engine::Signal<PlayStage, std::int32_t, const std::string&> MainLineFailPointEvent;
    // App-analytics event (name, parameter name, value): "entered_game", "finish_loading".
    static inline engine::Signal<PlayStage, const std::string&, const std::string&, int> AnalyticsEvent;
    // The hub's view is to be registered with the UI manager (the start component holds it).
    static inline engine::Signal<PlayStage> RegisterMainPanelEvent;
    // The failure panel opens (main line or dungeon): raised as the stage opens it.
    static inline engine::Signal<PlayStage> OpenFailPanelEvent;
    // The stage made the tutorial guide: the tracking points follow its steps from now on.
    static inline engine::Signal<PlayStage, GuideMgr&> GuideCreatedEvent;

    PlayStage();
    ~PlayStage() override;
    PlayStage(const PlayStage&) = delete;
    PlayStage& operator=(const PlayStage&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Called once by the play state after injection.
    void Init();
    // Called every frame by the play state: drains the view queue.
    void Update();
    // Releases the subscriptions; nothing started before reaches the stage afterwards.
    void Dispose() override;

    // The hub's boss button: starts the current map's boss wave.
    void BattleBoss();
    // A scroll request for the scene background, when there is one.
    void MoveMap(bool move, float speed, bool smooth);
    // Accepted and without effect.
    void ShakeCamera(float dur, float strength, std::int32_t vibrato, float randomness);
    void ShakeCamera(float dur, engine::Vector2 strength, std::int32_t vibrato, float randomness);
    // Appends a view action to the queue.
    void AddViewQueue(std::shared_ptr<ViewQueueData> item);
    // The spawn point of the index-th monster of a wave.
    engine::Vector2 GetMonsterBornPos(std::int32_t index);

    RoleEntity* CurRoleEntity() const;
    // The monsters on the field, in the order their entities became ready.
    const std::vector<MonsterEntity*>& CurMonsters() const { return m_CurMonsters; }
    BattleState BState() const { return m_BState; }
    ChapterState CState() const { return m_CState; }
    SceneMapItem* CurSceneMapItem() const;
    std::int32_t CurChapterRemainTime() const { return curChapterRemainTime; }

    // Raised when a new hero entity has become CurRoleEntity.
    engine::Signal<PlayStage> OnCurRoleCreateEvent;
    // Raised as the first step of a restart after a loss.
    engine::Signal<PlayStage> OnCurRoleDiedEvent;
    // The dungeon countdown changed (seconds).
    engine::Signal<PlayStage, std::int32_t> OnChapterRemainTimeChangeEvent;
    // A dungeon run starts.
    engine::Signal<PlayStage, bool> BattleToChapterEvent;

    // ---- read by tests and the benchmarks ----
    bool BattleResult() const { return battleResult; }
    bool MapMoving() const { return mapMoving; }
    // Guids of the current wave's models still alive.
    const std::vector<std::int32_t>& CurWaveMonsterModels() const { return curWaveMonsterModels; }
    std::size_t ViewQueueCount() const { return ViewQueue.size(); }
    std::size_t SceneMapItemCount() const { return sceneMapItemDic.size(); }
    RoleParamStrengthView* RoleStrengthView() const;

private:
    // Start-up.
    void InitGuideInfo();
    void GameStart();
    void InitUnLockInfo();
    void InitBattle();
    void WhiteUnLockAll();
    void Log(std::string_view label) const;

    // Scene background.
    void SetSceneMap(engine::Action<> finish);
    void OnSceneMapLoaded(const std::string& key, const std::shared_ptr<engine::TemplateAsset>& asset);
    void SetCurSceneMapItem(SceneMapItem* item);

    // The wave cycle.
    void MonstersPreBattle();
    void MonstersToBattle();
    void MonstersBattleIng();
    void MovePlayerMap(bool move);
    void StartPlayerMoveMap();
    void StopPlayerMoveMap();
    void RefreshMonsters();
    void OnMonsterModelCreated(const std::vector<MonsterModel*>& models);
    void OnMonsterEntityCreated(MonsterEntity* entity, std::int32_t index, std::uint32_t generation);
    void OnMonsterDie(GameModel* model);
    // The hero's skills ready at once and its HP back to the maximum.
    void RefreshRoleForBoss();
    // The current map keeps its boss and is on its boss wave.
    bool OnKeptBossWave() const;

    // The hero.
    void RefreshHero();
    void OnRoleModelCreated(RoleModel* roleModel);
    void OnRoleEntityCreated(RoleEntity* entity, std::uint32_t generation);
    void OnRoleDie(GameModel* model);
    void OnFail();
    // A lost boss fight on the main line: starts (or resumes) the guide of a lost boss fight
    // until it has run to its end; false when it did not start, so the failure panel opens.
    bool StartFirstBossFailGuide();
    void OnReGame();
    void OnReGameMaskFaded();
    void OnBattleChangeHero();

    // Clearing.
    void ClearAllMonsters();
    void ClearCurRole();
    void ClearBattle();

    void RefreshBossTime(std::int32_t seconds);
    void Pause(bool pause);
    void OnFightAttributionChange(std::int32_t attId);
    void OnRoleStrengthViewSpawned(RoleParamStrengthView* view);
    void PlayRoleStrengthView();
    void OnRoleStrengthViewEnd();

    // Injected; all but uiMgr are required: Init checks them once and the stage does not start
    // without them, so the code relies on them while it runs.
    Injection::Context* context = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::AssetMgr* assetMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    // Optional: a battle without a UI (as in the battle's own tests) has no mask and no panels.
    LumoFrameWork::UIManager* uiMgr = nullptr;
    LumoFrameWork::PoolMgr* poolMgr = nullptr;
    MapMgr* mapMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    // Made or looked up by Init; required as the injected ones are.
    LumoFrameWork::EntityMgr* entityMgr = nullptr;
    LumoFrameWork::ModelMgr* modelMgr = nullptr;
    GuideMgr* guideMgr = nullptr;
    LumoFrameWork::IResLoader* loader = nullptr;
    // Between an Init that found every required service and Dispose.
    bool m_Running = false;

    BattleState m_BState = BattleState::Start;
    ChapterState m_CState = ChapterState::Start;
    bool battleResult = false;
    // The hero on the field, by guid: the entity registry owns it.
    std::int32_t m_CurRoleGuid = 0;
    // By guid: a cleared model is freed while its guid may still be listed, and guids are never
    // reused within a run.
    std::vector<std::int32_t> curWaveMonsterModels;
    std::vector<MonsterEntity*> m_CurMonsters;
    bool mapMoving = false;
    engine::Handle<SceneMapItem> curSceneMapItem;
    std::map<std::string, engine::Handle<SceneMapItem>, std::less<>> sceneMapItemDic;
    // Scenes being loaded, with the callers waiting for each.
    std::map<std::string, std::vector<engine::Action<>>, std::less<>> m_PendingSceneMaps;
    // Moved by every clearing: views that arrive for an older field are given back.
    std::uint32_t m_MonsterGeneration = 0;
    std::uint32_t m_RoleGeneration = 0;
    // The hero the attribute-up effect was made under.
    std::int32_t m_RoleStrengthViewGuid = 0;
    engine::Handle<RoleParamStrengthView> roleStrengthView;
    // The spawn of the effect is under way.
    bool m_RoleStrengthViewSpawning = false;
    std::int32_t curChapterRemainTime = 0;
    std::deque<std::shared_ptr<ViewQueueData>> ViewQueue;

    // Every handler Init connects; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    // Timer tasks, loads, spawns and the mask's callback reach the stage only while it lives.
    engine::LifetimeGuard m_Lifetime;

    // ==== dungeon runs ====
public:
    // Starts a run of UserMgr's current dungeon at its selected level; the caller has selected
    // it and paid the entry. keySpent: the entry cost a key (an entry paid by an ad spent none,
    // so a lost or abandoned run gives none back).
    void ToChapterBattle(bool keySpent);
    // The hub's run-away button: abandons the run on the field.
    void ChapterRunAway();
    // Stores the seconds left and, from 0 up, raises OnChapterRemainTimeChangeEvent.
    void SetCurChapterRemainTime(std::int32_t value);
    // The entry of the current run cost a key.
    bool ChapterKeySpent() const { return m_ChapterKeySpent; }

    // ---- moments of the runs for the libraries above (tracking points, the hub) ----
    // A dungeon was entered (chapter id, its selected level's name, paid by an ad).
    static inline engine::Signal<DungeonEntryPanel, std::int32_t, const std::string&, bool>
        EnterDungeonPointEvent;
    // A run was abandoned and its key is about to come back (chapter id).
    static inline engine::Signal<PlayStage, std::int32_t> RunAwayDungeonPointEvent;
    // A run ended with its level finished: chapter id, selected level's name, duration, reward
    // id and count of the selected level.
    static inline engine::Signal<PlayStage, std::int32_t, const std::string&, std::int32_t, std::int32_t,
                                 double>
        DungeonCompletedPointEvent;
    // A run was lost, timed out or abandoned (chapter id).
    static inline engine::Signal<PlayStage, std::int32_t> DungeonFailPointEvent;
    // The hub's layout: (in a dungeon battle, style 1); MainPanel.SetChapterBattle answers it.
    static inline engine::Signal<PlayStage, bool, bool> ChapterBattleLayoutEvent;
    // The entry screen sets the layout as its run starts.
    static void AnnounceChapterBattleLayout(bool chapterBattle, bool style1)
    {
        ChapterBattleLayoutEvent.Invoke(chapterBattle, style1);
    }

private:
    void ReallyToChapter();
    void TickChapterRemainTime();
    // The countdown ran out, or the traits boss has no floor left.
    void EndChapterByTime();
    void RefreshChapterMonsters();
    void HandleChapterResult();
    // FailPanel with a new FailPanelParam, through the UI manager when there is one.
    void OpenFailPanel();
    // Grants the level's reward (the traits dungeon's draws too) and opens the result panel.
    void ChapterResult();
    void MonitorPopGiftOfGoldChapter(ChapterInfo* cur);
    // The Chapter branch of MonstersToBattle.
    void ChapterMonstersToBattle();
    // The last monster of a dungeon wave died.
    void OnChapterWaveCleared();
    // The Chapter branch of OnReGame.
    void OnChapterReGame();
    void OnChapterReGameMaskFaded();
    void OnChapterRunAwayMaskFaded();
    void OnChapterWonMaskFaded();
    void OnChapterAllFloorCleared();
    void RemoveChapterTasks();
    // The current dungeon's scene id; false when there is no dungeon or map row.
    bool ChapterSceneId(std::int32_t& sceneId) const;
    // The entity kind of the current dungeon's monsters.
    std::string ChapterMonsterKind() const;
    BattleChapterInfo* CurBattleChapter() const;
    // Writes the player record now: what a run earned is saved when earned.
    void SaveChapterEarned();

    bool m_ChapterKeySpent = false;
    // The result of the run on the field was taken (won, lost, timed out or left): later ends
    // of the same run change nothing.
    bool m_ChapterResultTaken = false;
    // The way back to the main line waits for the full-screen mask: one at a time.
    bool m_ChapterReGamePending = false;
    // The traits run's handler, made and dropped with each run (and at Dispose).
    engine::Connection m_ChapterAllFloorCleared;
    // ==== end dungeon runs ====
};
