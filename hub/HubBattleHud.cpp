/*
 * Keeps the battle part of the main panel in step with the map, the stage, the player and the
 * clock. Bind finds the parts under the view, connects the main-line events and shows the current
 * map; InitFinish then connects the chapter events and pulls their current values. From there
 * events drive the refreshes, and m_Bound guards those that need the services. A boss wave runs a
 * chain of skeleton animations whose end starts the boss countdown, and each countdown event then
 * moves the boss bar. Dispose cuts the connections and the pending callbacks.
 */
#include "hub/HubBattleHud.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterItem.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/stage/PlayStage.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "core/view/GameHelperSpine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

HubBattleHud::HubBattleHud() = default;
HubBattleHud::~HubBattleHud() = default;

void HubBattleHud::InjectMembers(Injection::Injector& injector)
{
    // Bind insists on mapMgr, playStage, userMgr and timer only. uiMgr and audioMgr may stay null,
    // so test them before use.
    injector.Member(mapMgr);
    injector.Member(playStage);
    injector.Member(userMgr);
    injector.Member(timer);
    injector.Member(uiMgr);
    injector.Member(audioMgr);
}

void HubBattleHud::Init(MainPanel&, MainPanelView& view)
{
    Bind(view);
}

void HubBattleHud::Bind(UIViewBase& view)
{
    m_View = &view;
    // Rebinding replaces every handler set before.
    m_Connections.clear();
    // Without the map, the stage, the player or the clock the HUD has nothing to follow: it
    // stays unbound and answers nothing.
    if (!Injection::HasRequiredServices(
            "HubBattleHud",
            {{"MapMgr", mapMgr}, {"PlayStage", playStage}, {"UserMgr", userMgr}, {"Timer", timer}}))
        return;
    // Has to be set before the refresh below, since RefreshMapLv returns at once while it is
    // false.
    m_Bound = true;
    // Parts come before Subscribe, which connects the boss button only if it has been found.
    LookUpParts(*view.GetTransform());
    Subscribe();
    // The map event tells of later changes only, so the map already running is shown by hand.
    RefreshMapLv();
}

void HubBattleHud::SetActive(engine::GameObject* object, bool active)
{
    // A part missing from the layout is a null pointer here and is passed over, so callers need no
    // test of their own.
    if (object != nullptr) object->SetActive(active);
}

engine::GameObject* HubBattleHud::ParentObject(const engine::Component* part)
{
    // The fields hold a bar's fill image, while showing or hiding concerns the whole bar, which is
    // the fill's parent object.
    if (part == nullptr) return nullptr;
    engine::Transform* parent = part->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

void HubBattleHud::LookUpParts(engine::Transform& root)
{
    using GameHelper::GetILRComponentAtPath;
    const auto object = [](const engine::Transform* under, std::string_view path) -> engine::GameObject*
    {
        // Lets a missing page or header pass through as null, so the parts looked up under it
        // become null too.
        if (under == nullptr) return nullptr;
        engine::Transform* found = under->Find(path);
        return found != nullptr ? found->GetGameObject() : nullptr;
    };

    GetILRComponentAtPath(&root, "Panel/Top/MapLvTxt", mapLvTxt);
    GetILRComponentAtPath(&root, "Panel/Top/NormalBattleProgress/Fg", normalBattleProgresFg);
    GetILRComponentAtPath(&root, "Panel/Top/BossBattleProgress/Fg", bossBattleProgresFg);
    GetILRComponentAtPath(&root, "Panel/Top/BossBtn", BossBtn);
    GetILRComponentAtPath(&root, "Panel/AttributesViewCanvas/AttributesView/Skill/BossAppear",
                          bossAppearSpine);
    // Hidden until a boss appears; the skeleton stays shown after its last animation.
    if (bossAppearSpine != nullptr) bossAppearSpine->GetGameObject()->SetActive(false);
    // Lies beneath the skeleton's own object, so both have to be active for it to be seen;
    // BossAppear switches on the two together.
    battingAnim = object(&root, "Panel/AttributesViewCanvas/AttributesView/Skill/BossAppear/Batting");
    moveTrans = root.Find("Panel/move");
    if (moveTrans != nullptr) moveTrans->GetGameObject()->SetActive(false);

    engine::Transform* page = root.Find(ChapterPagePath);
    // The entries the template shows, also while the page itself is hidden.
    chapterItems.clear();
    for (ChapterItem* item : GameHelper::GetILRComponentsInChildren<ChapterItem>(page, true))
        if (item->GetGameObject()->ActiveSelf()) chapterItems.push_back(item);
    GetILRComponentAtPath(page, "BattleTaskView/TodayRemainTime", todayRemainTime);
    battleTaskView = object(page, "BattleTaskView/Viewport");
    batting = object(page, "Batting");
    GetILRComponentAtPath(page, "Batting/RunAwayBtn", OnRunAwayBtn);

    engine::Transform* header = root.Find("Panel/Top/BattleChapter");
    battleChapter = header != nullptr ? header->GetGameObject() : nullptr;
    GetILRComponentAtPath(header, "Time/RemainTimeTxt", battleChapterTime);
    engine::Transform* style1 = root.Find("Panel/Top/BattleChapter/Style1");
    engine::Transform* style2 = root.Find("Panel/Top/BattleChapter/Style2");
    battleChapterStyle1 = style1 != nullptr ? style1->GetGameObject() : nullptr;
    battleChapterStyle2 = style2 != nullptr ? style2->GetGameObject() : nullptr;
    GetILRComponentAtPath(style1, "ChapterTitleTxt", chapterTitleTxt1);
    GetILRComponentAtPath(style1, "ChapterProgressTxt", chapterProgressTxt1);
    GetILRComponentAtPath(style2, "ChapterTitleTxt", chapterTitleTxt2);
    GetILRComponentAtPath(style2, "ChapterProgressTxt", chapterProgressTxt2);
    GetILRComponentAtPath(style2, "ProgressFg", chapterProgressFg2);

    menuBg = object(&root, "Panel/Bottom/MenuBg");
    scrollViewMenuBtnGroup = object(&root, "Panel/Bottom/ScrollViewMemuBtnGroup");
    leftTop = object(&root, "Panel/Top/LeftTop");
    rightTop = object(&root, "Panel/RightTop");
    GetILRComponentAtPath(&root, "Panel/RightTop/MainTask", MainTaskBtn);
}

void HubBattleHud::Subscribe()
{
    // The handlers capture this, so every connection is kept in m_Connections, where clearing the
    // list ends them before the HUD goes away.
    m_Connections.push_back(mapMgr->OnMapChangedEvent.Connect([this] { RefreshMapLv(); }));
    m_Connections.push_back(
        mapMgr->OnBossTimeChangedEvent.Connect([this](std::int32_t t) { RefreshMainBossTime(t); }));
    if (BossBtn != nullptr)
        m_Connections.push_back(BossBtn->OnClickNotify.Connect([this](UIButton*) { OnBossBtnClick(); }));
    m_Connections.push_back(
        playStage->BattleToChapterEvent.Connect([this](bool to) { OnBattleToChapter(to); }));
    // The entry panels and the stage switch the layout through this event (MainPanel's
    // SetChapterBattle forwards here too).
    m_Connections.push_back(PlayStage::ChapterBattleLayoutEvent.Connect(
        [this](bool isBattle, bool isStyle1) { SetChapterBattle(isBattle, isStyle1); }));
    m_Connections.push_back(
        LumoFrameWork::EventManager::GameMapMoveEvent.Connect([this](bool move) { ShowMoveEffect(move); }));
}

void HubBattleHud::InitFinish()
{
    // Runs after Bind, once for each Bind: Bind clears the connections made here, and a second
    // call would add every handler again. Unbound, the service pointers used below may be null.
    if (!m_Bound) return;
    m_Connections.push_back(userMgr->OnChapterInfoChangeEvent.Connect(
        [this]
        {
            RefreshChapterInfos();
            OnChapterInfoChange();
        }));
    for (ChapterItem* item : chapterItems)
        m_Connections.push_back(
            item->OnToChapterBtnClickEvent.Connect([this](std::int32_t id) { OnToChapterBtnClick(id); }));
    if (OnRunAwayBtn != nullptr)
        m_Connections.push_back(
            OnRunAwayBtn->OnClickNotify.Connect([this](UIButton*) { OnRunAwayBtnClick(); }));
    m_Connections.push_back(playStage->OnChapterRemainTimeChangeEvent.Connect([this](std::int32_t t)
                                                                              { OnChapterTimeChange(t); }));
    // Connect first, then read the value once: the event reports changes only, and the text would
    // stay unset until the next one. The day's remaining time and the chapter entries below are
    // filled in for the same reason.
    SetChapterBattleTime(playStage->CurChapterRemainTime());
    m_Connections.push_back(
        timer->OnToDayTimeRemainChangeEvent.Connect([this](int t) { OnToDayTimeRemainChange(t); }));
    RefreshChapterTodayRemainTime(timer->TodayRemainTime());
    RefreshChapterInfos();
}

void HubBattleHud::Dispose()
{
    // Events are cut off first, so none can arrive while the rest is torn down. The animation
    // callbacks are not in this list; they are bound through m_Lifetime and have to be ended by
    // expiring it.
    m_Connections.clear();
    m_SpecialChapterInfoChange = {};
    m_Lifetime.Expire();
    // The stored action captures this as well, so it is dropped without being run.
    m_BossAppearFinish = {};
    m_Bound = false;
    m_View = nullptr;
    _specialChapterInfo = nullptr;
}

// ---- main line ----

float HubBattleHud::NormalProgress(std::int32_t curWaveIndex, std::int32_t waveMax)
{
    // The index counts from 0, so the last wave is waveMax - 1: of 5 waves, index 0 gives 0, index
    // 2 gives 0.5 and index 4 gives 1. A single wave would divide by zero and counts as 0.
    if (waveMax <= 1) return 0.0f;
    return static_cast<float>(static_cast<double>(curWaveIndex) / static_cast<double>(waveMax - 1));
}

float HubBattleHud::BossProgress(std::int32_t time, std::int32_t bossTime)
{
    // The time left as a share of the whole: 15 of 60 gives 0.25, so the bar empties as the
    // countdown falls. The result is not clamped.
    if (bossTime <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(time) / static_cast<double>(bossTime));
}

// Three cases: on the boss wave the boss bar and the appearance, on an earlier wave of a map with
// HaveBoss set the wave bar, and on a map without it no bar at all but the boss button.
void HubBattleHud::RefreshMapLv()
{
    if (!m_Bound) return;
    Map* map = mapMgr->CurMap();
    if (map == nullptr) return;
    RefreshMapLv(map->Name());
    if (map->HaveBoss)
    {
        if (map->IsBossWave())
        {
            // Shown before the animation starts, because without a skeleton the chain skips
            // OnBossStartEnd, which would otherwise show it.
            SetMainBattleView(true, false);
            if (audioMgr != nullptr) audioMgr->Play(MainPanel::appearBossAudioId, false, 0.5f, {}, true);
            // The action runs once the second animation has ended, so the boss countdown does not
            // start while the boss is still appearing.
            BossAppear(
                [this]
                {
                    // A dungeon entered while the boss appeared has the field now: the main
                    // line's countdown waits for the next boss wave.
                    if (playStage->BState() == PlayStage::BattleState::Chapter) return;
                    mapMgr->StartBossTick();
                });
        }
        else
        {
            ToMainLineNormal();
        }
        RefreshBossBtn(false);
    }
    else
    {
        RefreshBossBtn(true);
        SetMainBattleView(false, true);
    }
}

void HubBattleHud::ToMainLineNormal()
{
    // The bars are switched before the map is tested, so the boss bar goes away even when there is
    // no current map.
    SetMainBattleView(false, false);
    const Map* map = mapMgr->CurMap();
    if (map == nullptr) return;
    RefreshNormalProgress(NormalProgress(map->CurWaveIndex(), map->WaveMax()));
}

void HubBattleHud::RefreshMainBossTime(std::int32_t time)
{
    if (!m_Bound) return;
    const Map* map = mapMgr->CurMap();
    if (map == nullptr) return;
    if (map->BossTime() <= 0)
        engine::Log::Failure("MonsterRefreshTable row " + std::to_string(map->Id()) +
                             " BossBattleTime gives no boss time; the boss bar shows empty");
    // A boss time of 0 or less was only logged above; BossProgress returns 0 for it rather than
    // dividing.
    RefreshBossProgress(BossProgress(time, map->BossTime()));
    // When the countdown has run out, the wave bar takes the place of the boss bar.
    if (time <= 0) ToMainLineNormal();
}

void HubBattleHud::OnBossBtnClick()
{
    if (m_Bound) playStage->BattleBoss();
}

void HubBattleHud::OnBattleToChapter(bool toChapter)
{
    // Only entering a chapter is handled: it takes away the boss button and both bars.
    // RefreshMapLv sets them again at the next map change.
    if (!toChapter) return;
    RefreshBossBtn(false);
    SetMainBattleView(false, true);
}

void HubBattleHud::ShowMoveEffect(bool move)
{
    if (m_Bound) ChangeMove(move);
}

void HubBattleHud::RefreshMapLv(const std::string& lv)
{
    if (mapLvTxt != nullptr) mapLvTxt->SetText(lv);
}

// (true, false) shows the boss bar alone, (false, false) the wave bar alone and (false, true)
// neither, as `all` gives both bars the value of isBoss.
void HubBattleHud::SetMainBattleView(bool isBoss, bool all)
{
    engine::GameObject* normal = ParentObject(normalBattleProgresFg);
    engine::GameObject* boss = ParentObject(bossBattleProgresFg);
    // Comparing with the present state first avoids switching a bar that is already right, as this
    // runs on repeated refreshes.
    if (normal != nullptr && normal->ActiveSelf() != !isBoss) normal->SetActive(!isBoss);
    if (boss != nullptr && boss->ActiveSelf() != isBoss) boss->SetActive(isBoss);
    // Has to come last, because it overrides what the two lines above chose.
    if (all)
    {
        SetActive(normal, isBoss);
        SetActive(boss, isBoss);
    }
}

void HubBattleHud::RefreshNormalProgress(float pro)
{
    if (normalBattleProgresFg != nullptr) normalBattleProgresFg->SetFillAmount(pro);
}

void HubBattleHud::RefreshBossProgress(float pro)
{
    // The tween's functions capture this pointer by value and so do not depend on the HUD object
    // itself.
    ChildImage* bar = bossBattleProgresFg;
    if (bar == nullptr) return;
    // The first call creates the tween, and SetAutoKill(false) keeps it after it completes, so
    // later calls can aim the same one anew.
    if (!bossTimeProTweener.IsActive())
    {
        bossTimeProTweener = engine::To([bar] { return bar->fillAmount(); },
                                        [bar](float value) { bar->SetfillAmount(value); }, pro, 0.95f)
                                 .SetTarget(bar)
                                 .SetAutoKill(false);
        return;
    }
    // Starts from the fill shown now, not from the last target, so a new value arriving in
    // mid-move causes no jump: a bar at 0.52 on its way to 0.5 goes on from 0.52.
    bossTimeProTweener.ChangeValues(bar->fillAmount(), pro);
    // The kept tween may already have finished, and new values alone would not set it moving.
    bossTimeProTweener.Restart();
}

void HubBattleHud::RefreshBossBtn(bool show)
{
    if (BossBtn != nullptr) BossBtn->GetGameObject()->SetActive(show);
}

void HubBattleHud::BossAppear(engine::Action<> finish)
{
    // Stored before anything below can reach OnBossStandEnd, which takes it. If an earlier
    // appearance is still waiting, its action is replaced and never runs.
    m_BossAppearFinish = std::move(finish);
    if (bossAppearSpine != nullptr) bossAppearSpine->GetGameObject()->SetActive(true);
    SetActive(battingAnim, true);
    if (bossAppearSpine == nullptr)
    {
        // No skeleton to wait for: the bar is up and the countdown starts at once.
        OnBossStandEnd();
        return;
    }
    // First link of the chain: "01start" leads to OnBossStartEnd, "02stand" to OnBossStandEnd,
    // which plays "03end". The callback is bound through m_Lifetime because the animation may
    // outlast Dispose.
    GameHelper::PlayAnim(bossAppearSpine, "01start", false, 1.0f,
                         m_Lifetime.Bind(this, &HubBattleHud::OnBossStartEnd));
}

void HubBattleHud::OnBossStartEnd()
{
    SetMainBattleView(true, false);
    // No null test is needed, since BossAppear plays the first animation only when the skeleton
    // exists.
    GameHelper::PlayAnim(bossAppearSpine, "02stand", false, 1.0f,
                         m_Lifetime.Bind(this, &HubBattleHud::OnBossStandEnd));
}

void HubBattleHud::OnBossStandEnd()
{
    // BossAppear also calls this directly when there is no skeleton, hence the test. Nothing waits
    // for "03end": the stored action runs while it is still playing.
    if (bossAppearSpine != nullptr) GameHelper::PlayAnim(bossAppearSpine, "03end", false, 1.0f, {});
    SetActive(battingAnim, false);
    // Taken out and the member emptied before the call, so the action runs once, and if it starts
    // another appearance, the action stored for that one is not wiped afterwards.
    engine::Action<> finish = std::move(m_BossAppearFinish);
    m_BossAppearFinish = {};
    if (finish) finish();
}

void HubBattleHud::ChangeMove(bool move)
{
    if (moveTrans != nullptr) moveTrans->GetGameObject()->SetActive(move);
}
