#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/tween/TweenHandle.h"
#include "hub/IHubSection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Component;
class GameObject;
class Image;
class SkeletonGraphic;
class Transform;
} // namespace engine

namespace LumoFrameWork
{
class Timer;
class UIManager;
} // namespace LumoFrameWork

class AudioMgr;
class BuyPointMgr;
class ChapterInfo;
class ChapterItem;
class ChildImage;
class MapMgr;
class MyText;
class PlayStage;
class TraitsInstanceChapterInfo;
class UIButton;
class UIViewBase;
class UserMgr;

// The hub's battle HUD over the battlefield: the main-line level name, wave bar, boss-time bar,
// boss button and boss appearance; the move marker; the chapter (dungeon) battle layout with its
// header in two styles; and the chapter page of the bottom menu (dungeon list, today's time
// left, battle bar with the run-away button). It shows what the map manager, the stage, the
// player data and the timer report and forwards the presses.
class HubBattleHud final : public IHubSection
{
public:
    // The chapter page's root under the view.
    static constexpr std::string_view ChapterPagePath = "Panel/Bottom/MenuContent/ChapterMenu/Page";

    HubBattleHud();
    ~HubBattleHud() override;
    HubBattleHud(const HubBattleHud&) = delete;
    HubBattleHud& operator=(const HubBattleHud&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void Init(MainPanel& panel, MainPanelView& view) override;
    void InitFinish() override;
    void Dispose() override;

    // What Init does with the view: looks up the parts under it, subscribes and shows the map.
    void Bind(UIViewBase& view);

    // ---- main line ----
    void RefreshMapLv();
    void RefreshMainBossTime(std::int32_t time);
    void ToMainLineNormal();
    void OnBossBtnClick();
    void OnBattleToChapter(bool toChapter);
    void ShowMoveEffect(bool move);

    // ---- chapter battle ----
    void SetChapterBattle(bool isBattle, bool isStyle1);
    void OnChapterTimeChange(std::int32_t time);
    void OnToDayTimeRemainChange(std::int32_t time);
    void RefreshChapterInfos();
    void OnChapterInfoChange();
    void RefreshSpecialChapterInfo();
    void OnToChapterBtnClick(std::int32_t id);
    void OnRunAwayBtnClick();

    // ---- the view's operations ----
    void RefreshMapLv(const std::string& lv);
    void SetMainBattleView(bool isBoss, bool all);
    void RefreshNormalProgress(float pro);
    void RefreshBossProgress(float pro);
    void RefreshBossBtn(bool show);
    void BossAppear(engine::Action<> finish);
    void ChangeMove(bool move);
    void SetChapterBattleInfo(const std::string& title, const std::string& lv, bool special);
    void SetChapterBattleTime(std::int32_t time);
    void RefreshChapterBossBlood(float progress, engine::Action<> finish);
    void RefreshChapterItems(const std::vector<std::unique_ptr<ChapterInfo>>& infos);
    void RefreshChapterTodayRemainTime(std::int32_t time);

    // The wave bar's fill on wave curWaveIndex of waveMax: 0 on a cycle of one wave, which has
    // no second wave to divide by.
    static float NormalProgress(std::int32_t curWaveIndex, std::int32_t waveMax);
    // The boss bar's fill with time seconds left of bossTime: 0 when the map gives no time.
    static float BossProgress(std::int32_t time, std::int32_t bossTime);

    // ---- parts, for the tests ----
    bool Bound() const { return m_Bound; }
    MyText* mapLvTxt = nullptr;
    engine::Image* normalBattleProgresFg = nullptr;
    ChildImage* bossBattleProgresFg = nullptr;
    UIButton* BossBtn = nullptr;
    engine::SkeletonGraphic* bossAppearSpine = nullptr;
    engine::GameObject* battingAnim = nullptr;
    engine::Transform* moveTrans = nullptr;
    std::vector<ChapterItem*> chapterItems;
    MyText* todayRemainTime = nullptr;
    engine::GameObject* battleTaskView = nullptr;
    engine::GameObject* batting = nullptr;
    UIButton* OnRunAwayBtn = nullptr;
    engine::GameObject* battleChapter = nullptr;
    MyText* battleChapterTime = nullptr;
    engine::GameObject* battleChapterStyle1 = nullptr;
    engine::GameObject* battleChapterStyle2 = nullptr;
    MyText* chapterTitleTxt1 = nullptr;
    MyText* chapterProgressTxt1 = nullptr;
    MyText* chapterTitleTxt2 = nullptr;
    MyText* chapterProgressTxt2 = nullptr;
    ChildImage* chapterProgressFg2 = nullptr;
    std::int32_t lastSpecialChapterLv = 0;
    engine::GameObject* menuBg = nullptr;
    engine::GameObject* scrollViewMenuBtnGroup = nullptr;
    engine::GameObject* leftTop = nullptr;
    engine::GameObject* rightTop = nullptr;
    UIButton* MainTaskBtn = nullptr;
    // The traits dungeon whose header is shown.
    TraitsInstanceChapterInfo* SpecialChapterInfo() const { return _specialChapterInfo; }

private:
    void LookUpParts(engine::Transform& root);
    void Subscribe();
    void OnBossStartEnd();
    void OnBossStandEnd();
    // Follows the traits dungeon's changes, attached once.
    void FollowSpecialChapterInfo(TraitsInstanceChapterInfo* info);
    static void SetActive(engine::GameObject* object, bool active);
    static engine::GameObject* ParentObject(const engine::Component* part);

    // Injected. Required, checked once where the HUD is bound:
    MapMgr* mapMgr = nullptr;
    PlayStage* playStage = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    // Optional: without them a chapter tap opens no panel and the boss comes without its sound.
    LumoFrameWork::UIManager* uiMgr = nullptr;
    AudioMgr* audioMgr = nullptr;

    UIViewBase* m_View = nullptr;
    bool m_Bound = false;
    TraitsInstanceChapterInfo* _specialChapterInfo = nullptr;
    engine::TweenHandle bossTimeProTweener;
    engine::TweenHandle specialChapterBossBloodTweener;
    engine::TweenHandle m_FloorTweener;
    engine::Action<> m_BossAppearFinish;

    // Every handler the HUD keeps while bound, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // The followed traits dungeon's changes, replaced when another is followed.
    engine::Connection m_SpecialChapterInfoChange;
    // Skeleton completions and tween ends reach the section only while it is bound.
    engine::LifetimeGuard m_Lifetime;
};
