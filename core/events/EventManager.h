#pragma once

#include "core/GameEnum.h"
#include "core/events/EventTypes.h"
#include "core/events/FEvent.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace LumoFrameWork
{

// The game's global typed events. Objects are passed as non-owning pointers, valid for the
// broadcast. The events cost nothing until someone subscribes.
class EventManager
{
public:
    static inline FEvent<std::string> TipEvent;
    static inline FEvent<engine::Vector2, RewardInfo*> RewardTipEvent;
    static inline FEvent<engine::Vector2, RewardInfo*, double> AddRewardTipEvent;
    static inline FEvent<int, int> LoadProgressEvent;
    // Save every persisted manager now.
    static inline FEvent<> GameExitEvent;
    static inline FEvent<> GameResumeEvent;
    static inline FEvent<bool> ShowBlockEvent;
    static inline FEvent<bool> LoadScreenMaskEvent;
    // Block all input on or off; the second flag selects the waiting mask.
    static inline FEvent<bool, bool> GameIgnoreAllEvent;
    // A panel is about to open (true) or close (false).
    static inline FEvent<UIBasePanel*, bool> PanelWillChangeEvent;
    // A panel has opened (true) or closed (false).
    static inline FEvent<UIBasePanel*, bool> PanelChangedEvent;
    static inline FEvent<std::string, int> SceneLoadingEvent;
    // Loading text and percent.
    static inline FEvent<std::string, int> AssetLoadingEvent;
    // A game state has just been entered.
    static inline FEvent<State*> GameStateChangedEvent;
    // Pause (true) or resume the battle.
    static inline FEvent<bool> GamePauseStateEvent;
    static inline FEvent<float, float> GameInputCoordinateEvent;
    static inline FEvent<> GameInputEndEvent;
    static inline FEvent<float> GameInputJoystickAngleEvent;
    // Every model the model manager creates.
    static inline FEvent<ModelBase*> ModelCreateEvent;
    static inline FEvent<> LanguageChangeEvent;
    static inline FEvent<std::string, float> PreloadEvent;
    // Play a button's sound (sound id).
    static inline FEvent<int> PlayBtnAudioEvent;
    static inline FEvent<GuideData*> OpenGuideEvent;
    // A guide command is about to run (command id).
    static inline FEvent<int> PreExecuteGuideCommandEvent;
    static inline FEvent<> CloseGuideEvent;
    static inline FEvent<> HideGuideEvent;
    static inline FEvent<int> OnCurGuideStepActionEvent;
    static inline FEvent<> StartGuideResetAllPanelEvent;
    static inline FEvent<GameEnum::TaskType, int> ShowSoftGuideEvent;
    static inline FEvent<> HideSoftGuideEvent;
    static inline FEvent<SoftGuideLocator*> RegisterSoftGuideLocator;
    static inline FEvent<SoftGuideLocator*> UnregisterSoftGuideLocator;
    // A view kept after its entity's end may go back to its pool.
    static inline FEvent<ViewBase*> DisposeDelayViewEvent;
    static inline FEvent<bool> GameEndEvent;
    // Damage number at a world point.
    static inline FEvent<double, NumType, engine::Vector3> ShowHurtNumberEvent;
    static inline FEvent<double, NumType, engine::Vector3> ShowRecoverNumberEvent;
    static inline FEvent<engine::Vector3, bool> MonsterEntityDieEvent;
    // Amount, start point of the fly-in, and the hub's isTop flag.
    static inline FEvent<int, engine::Vector3, bool> AddGemsEvent;
    static inline FEvent<int, engine::Vector3, bool> AddCoinsEvent;
    static inline FEvent<int, engine::Vector3, bool> AddStarsEvent;
    // The map starts (true) or stops scrolling.
    static inline FEvent<bool> GameMapMoveEvent;
    // An item is about to replace an equipped slot item.
    static inline FEvent<EquipBaseInfo*> WillReplaceCommonSlotInfo;
    static inline FEvent<const std::vector<RoleEntityInfoContainer*>&> GameRoleSkillChangeEvent;
    static inline FEvent<const std::vector<RoleEntityInfoContainer*>&> GameRolePartnerChangeEvent;
    // A new local day began while playing.
    static inline FEvent<> OnLinePassDayEvent;
    // Give a view back to its pool.
    static inline FEvent<ViewBase*> GlobalDeSpawnEvent;
    static inline FEvent<std::string, std::string, bool> BattleValueChangeTipEvent;
    static inline FEvent<UnLockInfo*> GameUnlockEvent;
    // Set the count of a dotted red-point key.
    static inline FEvent<std::string, int> RedPointChangeEvent;
    static inline FEvent<> PlayAdSuccessEvent;
    // A purchase succeeded (product id).
    static inline FEvent<std::string> CostMoneySuccessEvent;
    // Jump to a screen by its id.
    static inline FEvent<int> UIRedirectEvent;
};

// The creation events of one model type.
template <class T> class EventManagerOf
{
public:
    static inline FEvent<T*> ModelCreateEvent;
    // The models made by one group creation, in order.
    static inline FEvent<const std::vector<T*>&> ModelGroupCreateEvent;
};

} // namespace LumoFrameWork
