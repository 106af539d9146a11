/*
 * Runs the battle: it starts the services, shows the scene, puts the hero on the field and moves
 * from wave to wave. Init leads through the guide to GameStart and InitBattle; after that
 * MonstersPreBattle picks the next wave, MonstersBattleIng walks the map, and the refresh creates
 * models whose events bring in the entities. A cleared wave or a dead hero sets battleResult and
 * starts the cycle again. Much of this finishes later through callbacks, so handles guard against
 * a stage that is gone, and two generation counters against views that arrive after their wave or
 * hero was cleared.
 */
#include "battle/stage/PlayStage.h"

#include "battle/entities/GameEntity.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/GameModel.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/views/MonsterView.h"
#include "battle/views/RoleParamStrengthView.h"
#include "battle/views/RoleView.h"
#include "battle/views/SceneMapItem.h"
#include "battle/views/ViewQueueData.h"
#include "core/ActionExtentions.h"
#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/models/ModelInitPropBase.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/Timer.h"
#include "core/view/GameHelperSpine.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/HeroInfo.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"
#include "ui/guide/GuidePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"

#include <algorithm>
#include <utility>

using LumoFrameWork::EventManager;
using LumoFrameWork::EventManagerOf;

namespace
{

// The layout's start values; the stage scales the x values by the screen ratio.
constexpr float BaseHeroStarX = -3.26f;
constexpr float BaseMonsterStarX = 4.05f;

// Loading texts of the start-up steps.
constexpr std::int32_t GameStartText = 11076;
constexpr std::int32_t UnLockText = 11077;
constexpr std::int32_t InitBattleText = 11078;
constexpr std::int32_t BattleStartText = 11079;

void Loading(std::int32_t textId, int percent)
{
    EventManager::AssetLoadingEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId),
                                                   percent);
}

// The world the stage's managers belong to: the one in the context, else the game entry's.
LumoFrameWork::GameWorld* WorldOf(Injection::Context* context)
{
    if (context != nullptr && context->Contains(typeid(LumoFrameWork::GameWorld)))
        return context->Get<LumoFrameWork::GameWorld>();
    LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
    return entry != nullptr ? entry->GameWorld() : nullptr;
}

// A manager of type T: made by the world (once, it is single-instance), installed and injected;
// without a world the one already in the context.
template <class T> T* MakeManager(LumoFrameWork::GameWorld* world, Injection::Context* context)
{
    if (world != nullptr)
    {
        T* made = world->Create<T>();
        world->InitInjectAndInstall(made);
        return made;
    }
    if (context != nullptr && context->Contains(typeid(T))) return context->Get<T>();
    // Null goes back to Init, whose service check then stops the start-up.
    return nullptr;
}

} // namespace

PlayStage::PlayStage()
{
    // From the start values, so a second stage of the run does not scale them again.
    const float ratio = LumoFrameWork::GameEntry::ScreenRatio();
    // With a ratio of 1.2 the hero starts at -3.912 and the monsters at 4.86, so both keep their
    // relative place on a wider screen.
    HeroStarX = BaseHeroStarX * ratio;
    MonsterStarX = BaseMonsterStarX * ratio;
}

PlayStage::~PlayStage() = default;

void PlayStage::InjectMembers(Injection::Injector& injector)
{
    // These members have to be filled before Init, which uses the context to find the world and
    // the asset manager to get the loader.
    injector.Member(context);
    injector.Member(userMgr);
    injector.Member(assetMgr);
    injector.Member(timer);
    injector.Member(uiMgr);
    injector.Member(poolMgr);
    injector.Member(mapMgr);
    injector.Member(audioMgr);
    injector.Member(unLockMgr);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void PlayStage::Init()
{
    // m_Running stays false until every required service is there. When one is missing, Init
    // returns before it connects any event, and CurRoleEntity answers null because of the flag.
    ViewQueue.clear();
    m_BState = BattleState::Start;
    m_CState = ChapterState::Start;
    m_Running = false;

    // The managers the stage makes come from the world, else from the context.
    LumoFrameWork::GameWorld* world = WorldOf(context);
    entityMgr = MakeManager<LumoFrameWork::EntityMgr>(world, context);
    modelMgr = MakeManager<LumoFrameWork::ModelMgr>(world, context);
    guideMgr = MakeManager<GuideMgr>(world, context);
    loader =
        assetMgr != nullptr ? assetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle) : nullptr;
    // uiMgr is not on the list, so the code that uses it tests for null and has a way to go on
    // without it. A missing asset manager also shows up as a missing loader.
    if (!Injection::HasRequiredServices("PlayStage", {{"Context", context},
                                                      {"UserMgr", userMgr},
                                                      {"AssetMgr", assetMgr},
                                                      {"IResLoader", loader},
                                                      {"Timer", timer},
                                                      {"PoolMgr", poolMgr},
                                                      {"MapMgr", mapMgr},
                                                      {"AudioMgr", audioMgr},
                                                      {"UnLockMgr", unLockMgr},
                                                      {"EntityMgr", entityMgr},
                                                      {"ModelMgr", modelMgr},
                                                      {"GuideMgr", guideMgr}}))
        return;
    m_Running = true;
    entityMgr->Init();
    modelMgr->Init();

    // The stage does not get its models as return values: RefreshHero and RefreshMonsters ask the
    // model manager, and these two events hand the results back. They must be connected before the
    // first battle is set up.
    m_Connections.push_back(EventManagerOf<RoleModel>::ModelCreateEvent.Connect(
        m_Lifetime.Bind(this, &PlayStage::OnRoleModelCreated)));
    m_Connections.push_back(EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Connect(
        m_Lifetime.Bind(this, &PlayStage::OnMonsterModelCreated)));
    m_Connections.push_back(
        EventManager::GamePauseStateEvent.Connect(m_Lifetime.Bind(this, &PlayStage::Pause)));
    m_Connections.push_back(
        mapMgr->OnBossTimeChangedEvent.Connect(m_Lifetime.Bind(this, &PlayStage::RefreshBossTime)));
    m_Connections.push_back(userMgr->OnFightAttributionChangeEvent.Connect(
        m_Lifetime.Bind(this, &PlayStage::OnFightAttributionChange)));
    m_Connections.push_back(
        userMgr->OnCurHeroChangeEvent.Connect(m_Lifetime.Bind(this, &PlayStage::OnBattleChangeHero)));

    // This comes last because the guide's load leads on to GameStart, which relies on the managers
    // and connections made above.
    InitGuideInfo();
}

void PlayStage::InitGuideInfo()
{
    // The unlock manager lives above the UI and hands itself over before the guide loads.
    if (guideMgr->unLockMgr == nullptr) guideMgr->unLockMgr = unLockMgr;
    if (!GuideCreatedEvent.Empty()) GuideCreatedEvent.Invoke(*guideMgr);
    // The load can outlast the stage, so the callback asks this handle before it touches any
    // member.
    const engine::Handle<PlayStage> alive = m_Lifetime.Watch(this);
    loader->LoadAsync<engine::TemplateAsset>(
        "GuidePanel",
        [alive](std::shared_ptr<engine::TemplateAsset> asset)
        {
            PlayStage* self = alive.Get();
            if (self == nullptr) return;
            if (!asset)
            {
                // The loading screen stays: the game cannot go on without its guide.
                engine::Log::Error(
                    "PlayStage.InitGuideInfo: \"GuidePanel\" could not be loaded; the game does not start");
                return;
            }
            // Parent and camera stay null without a UI manager or its camera; the overlay is then
            // instantiated without a parent.
            engine::GameObject* parent = nullptr;
            engine::Camera* uiCamera = nullptr;
            if (self->uiMgr != nullptr && self->uiMgr->GetCamera() != nullptr)
            {
                uiCamera = self->uiMgr->GetCamera();
                if (LumoFrameWork::UIMgrView* root = self->uiMgr->View()) parent = root->GetGameObject();
            }
            engine::GameObject* overlay = engine::Instantiate(*asset, parent);
            if (GuidePanel* panel = overlay != nullptr ? overlay->GetComponent<GuidePanel>() : nullptr)
                panel->Init(*self->context, uiCamera);
            else
                engine::Log::Error("PlayStage.InitGuideInfo: \"GuidePanel\" carries no GuidePanel");
            // GameStart is handed over here even when the overlay had no GuidePanel component.
            // Only a guide asset that fails to load keeps the game from starting.
            self->guideMgr->InitNetData(self->m_Lifetime.Bind(self, &PlayStage::GameStart));
        },
        false,
        []
        {
            engine::Log::Error(
                "PlayStage.InitGuideInfo: \"GuidePanel\" could not be loaded; the game does not start");
        });
}

void PlayStage::Log(std::string_view label) const
{
    engine::Log::Info(std::string(label) + std::to_string(engine::Time::RealtimeSinceStartup()));
}

// Runs the last start-up steps in order: music, main panel, unlock information, battle. The
// progress goes from 97 to 99 here, and MonstersToBattle reports 100 when the first wave is
// prepared.
void PlayStage::GameStart()
{
    Log("GameStart: ");
    Loading(GameStartText, 97);
    audioMgr->Play(MusicAudioId, true, 1.0f, {}, false);

    Log("AppStart.Instance.MainPanel: ");
    // The start component holds the hub's view; without an answer the battle starts all the same.
    RegisterMainPanelEvent.Invoke();

    Log("InitUnLockInfo: ");
    Loading(UnLockText, 98);
    InitUnLockInfo();

    Log("Before InitBattle: ");
    Loading(InitBattleText, 99);
    InitBattle();
    Log("After InitBattle: ");

    // The unlock pass is put off by a timer task, so it does not run inside the start-up sequence.
    timer->AddTask(WhiteUnLockDelay, false, m_Lifetime.Bind(this, &PlayStage::WhiteUnLockAll));
}

void PlayStage::InitUnLockInfo()
{
    userMgr->DispatchTaskEvent(GameEnum::TaskType::None, 0);
}

void PlayStage::WhiteUnLockAll()
{
    unLockMgr->WhiteUnLockAll();
}

void PlayStage::InitBattle()
{
    const engine::Handle<PlayStage> alive = m_Lifetime.Watch(this);
    // Hero and first wave wait for the scene. SetSceneMap answers on its failure paths as well, so
    // a missing background delays them at most until the load has failed.
    SetSceneMap(engine::Action<>(
        [alive]
        {
            PlayStage* self = alive.Get();
            if (self == nullptr) return;
            self->RefreshHero();
            self->MonstersPreBattle();
        }));
}

// ---------------------------------------------------------------------------------------------
// Scene background

void PlayStage::SetSceneMap(engine::Action<> finish)
{
    // Looks for the scene in order of cost: the one on display, one made earlier, one already
    // loading, and only then a new load. finish runs at once in the first two cases and after the
    // load in the others.
    Map* map = mapMgr->CurMap();
    const MonsterRefreshTable* row = map != nullptr ? map->Table() : nullptr;
    std::int32_t sceneId = row != nullptr ? row->ScenesId : 0;
    // In a dungeon ChapterSceneId decides whether there is a scene; on the main line it is enough
    // that the current map has a row.
    const bool haveScene = m_BState == BattleState::Chapter ? ChapterSceneId(sceneId) : row != nullptr;
    if (!haveScene)
    {
        // Without a map there is no scene to show; the battle goes on without a background.
        engine::Log::Failure(
            "no current map (MonsterRefreshTable) or dungeon (MapTable); no scene background");
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    const std::string key = GameHelper::GetUISpineKey(GameEnum::SpineArtType::Map, std::to_string(sceneId));

    if (SceneMapItem* current = curSceneMapItem.Get(); current != nullptr && current->MapKey == key)
    {
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    // The dictionary holds handles, so an item destroyed in the meantime reads as null here and
    // the scene is loaded again.
    if (const auto it = sceneMapItemDic.find(key); it != sceneMapItemDic.end() && it->second.Get() != nullptr)
    {
        SetCurSceneMapItem(it->second.Get());
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    // A scene already on its way serves every caller with the one item it makes.
    auto pending = m_PendingSceneMaps.find(key);
    if (pending != m_PendingSceneMaps.end())
    {
        pending->second.push_back(std::move(finish));
        return;
    }
    // The waiting entry has to exist before the load starts. If the loader answered at once,
    // OnSceneMapLoaded would otherwise find no entry and finish would never run.
    m_PendingSceneMaps[key].push_back(std::move(finish));
    const engine::Handle<PlayStage> alive = m_Lifetime.Watch(this);
    loader->LoadAsync<engine::TemplateAsset>(
        key,
        [alive, key](std::shared_ptr<engine::TemplateAsset> asset)
        {
            if (PlayStage* self = alive.Get()) self->OnSceneMapLoaded(key, asset);
        },
        false,
        [alive, key]
        {
            if (PlayStage* self = alive.Get()) self->OnSceneMapLoaded(key, nullptr);
        });
}

void PlayStage::OnSceneMapLoaded(const std::string& key, const std::shared_ptr<engine::TemplateAsset>& asset)
{
    // The waiting callbacks are moved out and their entry erased before any of them runs. One of
    // them may ask for a scene again, which must not change the list being walked or join a load
    // that is already over.
    std::vector<engine::Action<>> waiting;
    if (const auto it = m_PendingSceneMaps.find(key); it != m_PendingSceneMaps.end())
    {
        waiting = std::move(it->second);
        m_PendingSceneMaps.erase(it);
    }
    SceneMapItem* item = nullptr;
    if (!asset)
    {
        engine::Log::Error("PlayStage.SetSceneMap: scene \"" + key + "\" could not be loaded; no background");
    }
    else if (engine::GameObject* object = engine::Instantiate(*asset))
    {
        object->GetTransform()->SetPosition(engine::Vector3::Zero());
        item = object->GetComponent<SceneMapItem>();
        if (item == nullptr)
        {
            engine::Log::Error("PlayStage.SetSceneMap: scene \"" + key +
                               "\" carries no SceneMapItem; no background");
            // Without the component nothing would track the instance, so it is destroyed here and
            // the item stays null.
            engine::GameObject::Destroy(object);
        }
    }
    if (item != nullptr)
    {
        item->Init(key);
        sceneMapItemDic[key] = engine::Handle<SceneMapItem>(item);
        SetCurSceneMapItem(item);
    }
    // The battle never waits for a background that cannot come.
    for (const engine::Action<>& finish : waiting)
        ActionExtentions::SafeInvoke(finish);
}

void PlayStage::SetCurSceneMapItem(SceneMapItem* item)
{
    SceneMapItem* previous = curSceneMapItem.Get();
    // The former scene is only switched off. It stays in sceneMapItemDic, and returning to its map
    // needs no new load.
    if (previous != nullptr && previous != item) previous->Active(false);
    curSceneMapItem = engine::Handle<SceneMapItem>(item);
    if (item != nullptr) item->Active(true);
}

SceneMapItem* PlayStage::CurSceneMapItem() const
{
    return curSceneMapItem.Get();
}

// ---------------------------------------------------------------------------------------------
// The wave cycle

void PlayStage::MonstersPreBattle()
{
    // The order matters: this call can turn Start into Main and move on to a boss wave, and the
    // delay below is chosen from the state it leaves behind.
    MonstersToBattle();
    float delay = MainWaveDelay;
    if (m_BState != BattleState::Main)
        delay = NotMainWaveDelay;
    else if (OnKeptBossWave())
        delay = BossWaveDelay;
    timer->AddTask(delay, false, m_Lifetime.Bind(this, &PlayStage::MonstersBattleIng));
}

void PlayStage::MonstersToBattle()
{
    switch (m_BState)
    {
    // Start is left on the first pass, so the last loading step, the lifting of the block and the
    // two start events happen once per Init.
    case BattleState::Start:
        engine::Log::Info("Battle Start : " + std::to_string(engine::Time::RealtimeSinceStartup()));
        Loading(BattleStartText, 100);
        EventManager::ShowBlockEvent.BroadCastEvent(false);
        AnalyticsEvent.Invoke(std::string("entered_game"), std::string("进入游戏页面"), 1);
        AnalyticsEvent.Invoke(std::string("finish_loading"), std::string("加载游戏资源完成"), 1);
        m_BState = BattleState::Main;
        mapMgr->ResetMap();
        break;
    case BattleState::Main:
    {
        Map* map = mapMgr->CurMap();
        // battleResult is the outcome of the last fight. A win goes to the next map if the current
        // one has NoMonster set, otherwise to the next wave; a loss reports the fail point and
        // goes through PreMap, which is told whether the lost wave was a boss wave.
        if (battleResult)
        {
            if (map != nullptr && map->NoMonster)
                mapMgr->NextMap();
            else
                mapMgr->NextWave();
        }
        else
        {
            const MonsterRefreshTable* row = map != nullptr ? map->Table() : nullptr;
            // Without a map or row the event carries 0 and an empty name.
            MainLineFailPointEvent.Invoke(map != nullptr ? map->Id() : 0,
                                          row != nullptr ? row->HFName : std::string());
            mapMgr->PreMap(map != nullptr && map->IsBossWave());
        }
        break;
    }
    case BattleState::Chapter:
        ChapterMonstersToBattle();
        break;
    }
}

void PlayStage::MonstersBattleIng()
{
    // The walk starts when the scene is ready. If that takes longer than a load from memory, the
    // stop and the monsters still come at their own times.
    SetSceneMap(m_Lifetime.Bind(this, &PlayStage::StartPlayerMoveMap));
    // Both count from now, not from the end of a background load.
    timer->AddTask(StopMoveTime, false, m_Lifetime.Bind(this, &PlayStage::StopPlayerMoveMap));
    // The refresh method is picked now from the battle state, not when the task fires, so leaving
    // this state has to remove the pending task.
    timer->AddTask(RefreshMonstersTime, false,
                   m_Lifetime.Bind(this, m_BState == BattleState::Main ? &PlayStage::RefreshMonsters
                                                                       : &PlayStage::RefreshChapterMonsters));
}

void PlayStage::StartPlayerMoveMap()
{
    MovePlayerMap(true);
}

void PlayStage::StopPlayerMoveMap()
{
    MovePlayerMap(false);
}

void PlayStage::MovePlayerMap(bool move)
{
    // The flag is kept as well as passed on, because a hero whose view arrives in the middle of a
    // walk reads it in OnRoleEntityCreated.
    mapMoving = move;
    if (RoleEntity* role = CurRoleEntity()) role->Move(move);
    if (SceneMapItem* item = curSceneMapItem.Get()) item->MoveMap(move, 0.0f, true);
    EventManager::GameMapMoveEvent.BroadCastEvent(move);
}

bool PlayStage::OnKeptBossWave() const
{
    const Map* map = mapMgr->CurMap();
    // Both conditions are needed: a boss wave whose map has HaveBoss unset gets neither the boss
    // delay nor the refreshed hero.
    return map != nullptr && map->IsBossWave() && map->HaveBoss;
}

void PlayStage::RefreshRoleForBoss()
{
    RoleEntity* role = CurRoleEntity();
    if (role == nullptr) return;
    role->RefreshSkillFullCd();
    role->ResetHp2Max();
}

void PlayStage::RefreshMonsters()
{
    // The hero gets full health and ready skills before the boss models exist, so the fight starts
    // from a full state.
    if (OnKeptBossWave()) RefreshRoleForBoss();
    curWaveMonsterModels.clear();
    Map* map = mapMgr->CurMap();
    std::vector<std::shared_ptr<LumoFrameWork::ModelInitPropBase>> props;
    if (map != nullptr)
        for (const std::shared_ptr<MonsterInfo>& info : map->CurWaveMonsters())
            if (info) props.push_back(std::make_shared<LumoFrameWork::ModelInitPropBase>(info));
    if (props.empty())
    {
        // A wave without monsters could never be cleared: count it as won and go on.
        engine::Log::Failure("map " + std::to_string(map != nullptr ? map->Id() : 0) +
                             " (MonsterRefreshTable.MonsterId) has no monsters on wave " +
                             std::to_string(map != nullptr ? map->CurWaveIndex() : 0) +
                             "; the wave counts as won");
        // The win is recorded first, because MonstersPreBattle reads it to move forward and not
        // back.
        battleResult = true;
        MonstersPreBattle();
        return;
    }
    // Raised before the models are made: OnMonsterModelCreated copies the number into each view
    // callback, and a callback with an older number is turned away.
    ++m_MonsterGeneration;
    modelMgr->CreateModels<MonsterModel>(props);
}

// Takes the models of one wave, counts each as alive and asks for its view. The wave is counted by
// model guid and not by entity, so it cannot end while a monster's view is still loading.
void PlayStage::OnMonsterModelCreated(const std::vector<MonsterModel*>& models)
{
    const engine::Handle<PlayStage> alive = m_Lifetime.Watch(this);
    const std::uint32_t generation = m_MonsterGeneration;
    const std::string kind = m_BState == BattleState::Chapter ? ChapterMonsterKind() : std::string();
    std::int32_t index = 0;
    int leftOut = 0;
    for (MonsterModel* model : models)
    {
        if (model == nullptr) continue;
        // Null models use up no place, but a monster left out below does. With the models A, null,
        // B, C and no art for B, A stands at place 0 and C at place 2.
        const std::int32_t place = index++;
        const std::int32_t guid = model->Guid();
        // The guid is listed before the entity is requested, so a death right after its arrival
        // already finds it in the wave.
        curWaveMonsterModels.push_back(guid);
        model->OnModelDieEvent.Add(m_Lifetime.Bind(this, &PlayStage::OnMonsterDie));

        const MonsterInfo* info = model->MonsterInfo();
        const ArtResourceTable* art = info != nullptr ? info->ArtMonsterTable() : nullptr;
        if (art == nullptr)
        {
            // A monster that cannot be shown can never be killed: it leaves the wave at once.
            engine::Log::Failure("monster " + std::to_string(info != nullptr ? info->Id() : 0) +
                                 " (MonsterTable.ResId) has no art row; it is left out of the wave");
            // The handler comes off before the model is removed, so the removal cannot count as a
            // kill or end the wave. pop_back takes the right guid, as it was the last one added.
            model->OnModelDieEvent.Remove(m_Lifetime.Bind(this, &PlayStage::OnMonsterDie));
            curWaveMonsterModels.pop_back();
            modelMgr->RemoveModel(guid);
            ++leftOut;
            continue;
        }
        const std::string key = GameHelper::GetSpineKey(GameEnum::SpineArtType::Monster, art->ResourceId);
        const engine::Action<MonsterEntity*> ready(
            [alive, generation, place](MonsterEntity* entity)
            {
                if (PlayStage* self = alive.Get()) self->OnMonsterEntityCreated(entity, place, generation);
            });
        // A dungeon's monsters are of the kind its map row names.
        if (kind.empty())
            entityMgr->CreateEntity<MonsterEntity, MonsterView>(guid, GameEnum::PoolType::MosnterEntity, key,
                                                                ready);
        else
            entityMgr->CreateEntity<MonsterEntity, MonsterView>(kind, guid, GameEnum::PoolType::MosnterEntity,
                                                                key, ready);
    }
    // A wave of which no monster could be shown counts as won, as a wave without monsters does.
    if (leftOut > 0 && curWaveMonsterModels.empty() && m_BState == BattleState::Main)
    {
        // This is decided after the loop, since a later model may still have art. If at least one
        // monster remains, the wave goes on with those.
        battleResult = true;
        MonstersPreBattle();
    }
    else if (leftOut > 0 && curWaveMonsterModels.empty() && m_BState == BattleState::Chapter)
    {
        battleResult = true;
        OnChapterWaveCleared();
    }
}

void PlayStage::OnMonsterEntityCreated(MonsterEntity* entity, std::int32_t index, std::uint32_t generation)
{
    if (entity == nullptr) return;
    const std::int32_t guid = entity->Guid();
    // The field was cleared, or the model died, while the view was on its way.
    if (generation != m_MonsterGeneration || modelMgr->GetModel<GameModel>(guid) == nullptr)
    {
        // The late arrival is taken out of both managers, and it never enters m_CurMonsters.
        modelMgr->RemoveModel(guid);
        entityMgr->RemoveEntity(guid, true);
        return;
    }
    // The place was fixed when the model was made, so the order in which the views arrive does not
    // change who stands where.
    const engine::Vector2 pos = GetMonsterBornPos(index);
    if (LumoFrameWork::ViewBase* view = entity->View())
        view->SetPosition(engine::Vector3(pos.x, pos.y, 0.0f));
    // The list holds plain pointers. OnMonsterDie and ClearAllMonsters take an entry out, which
    // keeps the list from pointing at entities already removed.
    m_CurMonsters.push_back(entity);
}

engine::Vector2 PlayStage::GetMonsterBornPos(std::int32_t index)
{
    // The spacing is drawn anew per monster, so places can overlap: place 3 at 0.6 stands 1.8
    // behind the start x, place 4 at 0.4 only 1.6. Place 0 always stands on the start x itself.
    const float a = Tools::RandomFloat(0.4f, 0.6f, false);
    const float b = Tools::RandomFloat(0.1f, 3.0f * GroundYOffset, false);
    // About half the monsters stand above the ground line and half below, with the upper offset
    // shortened: a b of 0.2 gives +0.17 or -0.2.
    const float s = Tools::GetRandomPercent(false) > 0.5f ? 0.85f : -1.0f;
    return engine::Vector2(MonsterStarX + a * static_cast<float>(index), GroundY + b * s);
}

// Counts one death and, when it was the last of the wave, starts the next step. The task event is
// sent before the wave is checked, so a kill counts for tasks even if the monster is no longer
// listed.
void PlayStage::OnMonsterDie(GameModel* model)
{
    if (model == nullptr) return;
    auto* monster = dynamic_cast<MonsterModel*>(model);
    if (monster != nullptr && monster->MonsterInfo() != nullptr && monster->MonsterInfo()->IsBoss() &&
        m_BState == BattleState::Main)
        RefreshRoleForBoss();
    // Removing the handler keeps one model from being counted twice.
    model->OnModelDieEvent.Remove(m_Lifetime.Bind(this, &PlayStage::OnMonsterDie));
    userMgr->DispatchTaskEvent(GameEnum::TaskType::KillMonster1001, 1);

    const std::int32_t guid = model->Guid();
    const auto it = std::find(curWaveMonsterModels.begin(), curWaveMonsterModels.end(), guid);
    if (it == curWaveMonsterModels.end()) return;
    curWaveMonsterModels.erase(it);
    // The entity may be null when the monster died before its view came. Nothing is erased then,
    // because OnMonsterEntityCreated never adds a null pointer.
    LumoFrameWork::EntityBase* entity = entityMgr->GetEntity(guid);
    m_CurMonsters.erase(std::remove_if(m_CurMonsters.begin(), m_CurMonsters.end(),
                                       [entity](MonsterEntity* m) { return m == entity; }),
                        m_CurMonsters.end());
    if (!curWaveMonsterModels.empty()) return;
    // Has to be set before either path below, as MonstersToBattle chooses between advancing and
    // falling back by it.
    battleResult = true;
    if (m_BState == BattleState::Chapter)
    {
        OnChapterWaveCleared();
        return;
    }
    MonstersPreBattle();
}

// ---------------------------------------------------------------------------------------------
// The hero

void PlayStage::RefreshHero()
{
    // CurHeroInfo gives a plain pointer, while the model needs shared ownership of the record, so
    // the matching shared_ptr is looked up in AllHeros. A current hero that is not in that list
    // counts as none.
    HeroInfo* current = userMgr->CurHeroInfo();
    std::shared_ptr<LumoFrameWork::DataBase> record;
    for (const std::shared_ptr<HeroInfo>& hero : userMgr->AllHeros)
        if (hero.get() == current) record = hero;
    if (!record)
    {
        engine::Log::Failure("the player has no current hero; no hero is made");
        return;
    }
    // A view still loading for an earlier hero carries the old number and is dropped on arrival.
    ++m_RoleGeneration;
    modelMgr->CreateModel<RoleModel>(std::make_shared<LumoFrameWork::ModelInitPropBase>(record));
}

void PlayStage::OnRoleModelCreated(RoleModel* roleModel)
{
    if (roleModel == nullptr) return;
    roleModel->OnModelDieEvent.Add(m_Lifetime.Bind(this, &PlayStage::OnRoleDie));
    const HeroInfo* info = roleModel->Info;
    const ArtResourceTable* art = info != nullptr ? info->ArtHeroTable : nullptr;
    if (art == nullptr)
    {
        engine::Log::Failure("hero " + std::to_string(info != nullptr ? info->Id() : 0) +
                             " (HeroTable.Id) has no art row; the hero is not shown");
        return;
    }
    const std::string key = GameHelper::GetSpineKey(GameEnum::SpineArtType::Hero, art->ResourceId);
    const engine::Handle<PlayStage> alive = m_Lifetime.Watch(this);
    const std::uint32_t generation = m_RoleGeneration;
    entityMgr->CreateEntity<RoleEntity, RoleView>(roleModel->Guid(), GameEnum::PoolType::PalyerEntity, key,
                                                  engine::Action<RoleEntity*>(
                                                      [alive, generation](RoleEntity* entity)
                                                      {
                                                          if (PlayStage* self = alive.Get())
                                                              self->OnRoleEntityCreated(entity, generation);
                                                      }));
}

void PlayStage::OnRoleEntityCreated(RoleEntity* entity, std::uint32_t generation)
{
    if (entity == nullptr) return;
    const std::int32_t guid = entity->Guid();
    // A hero cleared or replaced while its view was on its way never takes the field.
    if (generation != m_RoleGeneration || modelMgr->GetModel<RoleModel>(guid) == nullptr)
    {
        modelMgr->RemoveModel(guid);
        entityMgr->RemoveEntity(guid, true);
        return;
    }
    // The guid is set only here, so CurRoleEntity answers null from the request for a hero until
    // its view has arrived.
    m_CurRoleGuid = guid;
    if (LumoFrameWork::ViewBase* view = entity->View())
        view->SetPosition(engine::Vector3(HeroStarX, GroundY, 0.0f));
    // A walk that began before the hero arrived would otherwise leave it standing while the ground
    // moves.
    if (mapMoving) entity->Move(true);
    // Sent last, so that listeners already find the hero through CurRoleEntity, standing at its
    // start place.
    OnCurRoleCreateEvent.Invoke();
}

RoleEntity* PlayStage::CurRoleEntity() const
{
    // Asked by the entities also of a stage that never started or is disposed.
    if (!m_Running || m_CurRoleGuid == 0) return nullptr;
    // A guid whose entity has been removed gives null, so callers have to test the result each
    // time.
    return dynamic_cast<RoleEntity*>(entityMgr->GetEntity(m_CurRoleGuid));
}

void PlayStage::OnRoleDie(GameModel* model)
{
    // Only the hero on the field fails the fight; a hero already cleared changes nothing.
    if (model == nullptr || model->Guid() != m_CurRoleGuid) return;
    OnFail();
}

void PlayStage::OnFail()
{
    audioMgr->Play(HeroDieAudioId, false, 0.5f, {}, true);
    if (m_BState == BattleState::Main)
    {
        // The guide is tried only on a kept boss wave. The failure panel opens on other waves, and
        // on a boss wave when the guide does not start.
        if (!OnKeptBossWave() || !StartFirstBossFailGuide()) OpenFailPanel();
    }
    else if (m_BState == BattleState::Chapter)
        HandleChapterResult();
    // The next attempt is prepared at once, without waiting for the panel or the guide to close.
    OnReGame();
}

// The group number is declared in two classes; the build stops if they ever differ.
static_assert(PlayStage::FirstBossFailGuideGroup == GuideMgr::FirstBossFailGroup);

bool PlayStage::StartFirstBossFailGuide()
{
    // The guide of a lost boss fight shows until it has run to its end, once; after that (or with
    // no guide at all) a lost boss fight opens the failure panel like any other.
    const GuideGroupInfo* group =
        guideMgr != nullptr ? guideMgr->GetGuideGroupInfo(FirstBossFailGuideGroup) : nullptr;
    if (group == nullptr || group->Finished || group->Table == nullptr)
    {
        // The player's flag follows the guide: it is changed back if still set when the guide
        // cannot run, and set below when the guide starts.
        if (userMgr->FirstBossFail()) userMgr->ChangeFirstBossFailState();
        return false;
    }
    if (!userMgr->FirstBossFail()) userMgr->MarkFirstBossFail();
    guideMgr->ActiveGuideGroupManual(FirstBossFailGuideGroup);
    return true;
}

void PlayStage::OnReGame()
{
    // Sent while the monsters and the old result are still in place; only afterwards is the field
    // cleared.
    OnCurRoleDiedEvent.Invoke();
    // The dead hero's entity removes itself.
    m_CurRoleGuid = 0;
    ClearAllMonsters();
    // Marks the fight as lost, so the next MonstersToBattle on the main line goes through PreMap.
    battleResult = false;
    if (m_BState == BattleState::Chapter)
    {
        OnChapterReGame();
        return;
    }
    if (m_BState != BattleState::Main) return;
    // The new hero and wave are made in the mask's callback, so the change on the field happens
    // behind it. Without a UI manager the same step runs directly.
    if (uiMgr != nullptr)
        uiMgr->ShowFullScreenMaskOnce(m_Lifetime.Bind(this, &PlayStage::OnReGameMaskFaded));
    else
        OnReGameMaskFaded();
}

void PlayStage::OnReGameMaskFaded()
{
    RefreshHero();
    MonstersPreBattle();
}

void PlayStage::OnBattleChangeHero()
{
    // Everything of the old hero's fight goes first, pending wave tasks included; otherwise the
    // old refresh could fire during the new battle.
    ClearBattle();
    InitBattle();
}

// ---------------------------------------------------------------------------------------------
// Clearing

void PlayStage::ClearAllMonsters()
{
    // Raised even when the field is empty, because monsters of this wave may still be waiting for
    // their views. OnMonsterEntityCreated removes those when they arrive.
    ++m_MonsterGeneration;
    // The guids are copied and the list emptied before anything is removed, so code that runs
    // during a removal does not meet entities that are half gone.
    std::vector<std::int32_t> guids;
    guids.reserve(m_CurMonsters.size());
    for (MonsterEntity* entity : m_CurMonsters)
        if (entity != nullptr) guids.push_back(entity->Guid());
    m_CurMonsters.clear();
    for (std::int32_t guid : guids)
    {
        modelMgr->RemoveModel(guid);
        entityMgr->RemoveEntity(guid, true);
    }
}

void PlayStage::ClearCurRole()
{
    // Raised before the test for 0, since a hero still loading has no guid here yet and must be
    // turned away too.
    ++m_RoleGeneration;
    const std::int32_t guid = m_CurRoleGuid;
    // With the guid at 0 before the removal, OnRoleDie ignores a death signalled by it and the
    // fight is not counted as lost.
    m_CurRoleGuid = 0;
    if (guid == 0) return;
    modelMgr->RemoveModel(guid);
    entityMgr->RemoveEntity(guid, true);
}

void PlayStage::ClearBattle()
{
    ClearAllMonsters();
    ClearCurRole();
    // A true result means the wave had been scheduled but had not begun its walk; hero, scene and
    // listeners are then set to standing.
    if (timer->RemoveTask(m_Lifetime.Bind(this, &PlayStage::MonstersBattleIng))) MovePlayerMap(false);
    timer->RemoveTask(m_Lifetime.Bind(this, &PlayStage::RefreshMonsters));
    RemoveChapterTasks();
}

// ---------------------------------------------------------------------------------------------
// Boss fight, pause, attribute-up effect

void PlayStage::BattleBoss()
{
    if (!m_Running)
    {
        engine::Log::Failure("the battle is not running; no boss wave");
        return;
    }
    // The old fight is cleared before the map changes to its boss wave. MonstersBattleIng is
    // scheduled directly, because MonstersPreBattle would first move the map on by the last
    // result.
    ClearBattle();
    mapMgr->BossWave();
    RefreshHero();
    timer->AddTask(BossWaveDelay, false, m_Lifetime.Bind(this, &PlayStage::MonstersBattleIng));
}

void PlayStage::RefreshBossTime(std::int32_t seconds)
{
    // The countdown belongs to the main line's boss wave: it never ends a dungeon run.
    if (m_BState != BattleState::Main)
    {
        if (m_BState == BattleState::Chapter) mapMgr->ClearBossTick();
        return;
    }
    // Only the end of the countdown matters here: 5 or 1 returns, 0 counts as a lost fight.
    if (seconds > 0) return;
    // The hero is still alive when time runs out, and OnReGame only forgets its guid, so it has to
    // be removed here first. Neither the defeat sound nor the failure panel of OnFail is used on
    // this path.
    ClearBattle();
    OnReGame();
}

void PlayStage::Pause(bool pause)
{
    for (GameEntity* entity : entityMgr->GetAllTypeEntity<GameEntity>())
        if (!entity->IsDie()) entity->Pause(pause);
    // The waves run on this timer, so walk, stop and refresh are held as well and keep their order
    // after the pause.
    timer->Pause(pause);
    if (SceneMapItem* item = curSceneMapItem.Get()) item->Pause(pause);
}

RoleParamStrengthView* PlayStage::RoleStrengthView() const
{
    return roleStrengthView.Get();
}

// Plays the rise effect on the living hero. The view is reused while it belongs to the same hero,
// given back when the hero has changed, and spawned when there is none.
void PlayStage::OnFightAttributionChange(std::int32_t)
{
    RoleEntity* role = CurRoleEntity();
    if (role == nullptr || role->IsDie()) return;
    RoleParamStrengthView* view = roleStrengthView.Get();
    if (view != nullptr && m_RoleStrengthViewGuid != role->Guid())
    {
        // The effect hangs under the hero view it was made for, which a new hero does not use.
        EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
        roleStrengthView.Reset();
        view = nullptr;
    }
    if (view != nullptr)
    {
        view->Show(true);
        PlayRoleStrengthView();
        return;
    }
    // One spawn at a time: a second rise before the first view arrives plays on that one.
    if (m_RoleStrengthViewSpawning) return;
    // The hero's view is tested before the flag is set; returning after that would leave the flag
    // on and block later spawns.
    LumoFrameWork::ViewBase* roleView = role->View();
    if (roleView == nullptr) return;
    // Set before the call, since a pool that delivers at once clears it inside Spawn. Setting it
    // afterwards would leave it on for good.
    m_RoleStrengthViewSpawning = true;
    poolMgr->Spawn<RoleParamStrengthView>(GameEnum::PoolType::SkillEntity, std::string(roleParamStrengthView),
                                          m_Lifetime.Bind(this, &PlayStage::OnRoleStrengthViewSpawned),
                                          roleView->GetTransform(), true);
}

void PlayStage::OnRoleStrengthViewSpawned(RoleParamStrengthView* view)
{
    // Cleared before the null test, so a failed spawn does not prevent the next attempt.
    m_RoleStrengthViewSpawning = false;
    if (view == nullptr) return;
    RoleEntity* role = CurRoleEntity();
    if (role == nullptr || role->IsDie())
    {
        // The hero fell while the view was on its way, so the view goes back and is not
        // remembered.
        EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
        return;
    }
    roleStrengthView = engine::Handle<RoleParamStrengthView>(view);
    // The guid ties the view to this hero, and the next rise compares it to see whether the view
    // can be reused.
    m_RoleStrengthViewGuid = role->Guid();
    view->Init();
    PlayRoleStrengthView();
}

void PlayStage::PlayRoleStrengthView()
{
    RoleParamStrengthView* view = roleStrengthView.Get();
    if (view == nullptr || view->SpineAnimation() == nullptr) return;
    // The animation does not loop; its end hides the view through OnRoleStrengthViewEnd.
    GameHelper::PlayAnim(view->SpineAnimation(), "Effect", false, 1.0f,
                         m_Lifetime.Bind(this, &PlayStage::OnRoleStrengthViewEnd), false);
}

void PlayStage::OnRoleStrengthViewEnd()
{
    // The view is hidden, not given back, so the next rise for the same hero can show it again
    // without a spawn.
    if (RoleParamStrengthView* view = roleStrengthView.Get()) view->Show(false);
}

// ---------------------------------------------------------------------------------------------
// Camera, map requests, view queue, disposal

void PlayStage::MoveMap(bool move, float speed, bool smooth)
{
    if (SceneMapItem* item = curSceneMapItem.Get()) item->MoveMap(move, speed, smooth);
}

// The camera stays at rest: the shakes are accepted and have no effect.
void PlayStage::ShakeCamera(float, float, std::int32_t, float) {}

void PlayStage::ShakeCamera(float, engine::Vector2, std::int32_t, float) {}

void PlayStage::AddViewQueue(std::shared_ptr<ViewQueueData> item)
{
    ViewQueue.push_back(std::move(item));
}

void PlayStage::Update()
{
    // Queued views wait for this call: AddViewQueue only appends.
    ViewQueueData::Drain(ViewQueue);
}

void PlayStage::Dispose()
{
    // What the stage started reaches it no more; the services stay unused until the next Init.
    m_Running = false;
    // Expiring the lifetime empties the handles and bound actions given to loads, timers and
    // pools, so callbacks that still arrive do nothing.
    m_Lifetime.Expire();
    m_Connections.clear();
    m_ChapterAllFloorCleared.Disconnect();
    // The waiting finish callbacks are dropped without being run, so no hero or wave starts after
    // disposal.
    m_PendingSceneMaps.clear();
}
