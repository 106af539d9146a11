#pragma once

#include <cstdint>

// Game types that events carry but that later libraries define. They are declared here so the
// bus can name them; each must be defined with exactly this form and namespace.

// Framework types.
namespace LumoFrameWork
{
class State;
class ModelBase;
class ViewBase;
} // namespace LumoFrameWork

// Types of the UI, player and battle subsystems (global namespace).
class UIBasePanel;
class RewardInfo;
class GuideData;
class SoftGuideLocator;
class EquipBaseInfo;
class UnLockInfo;
// One hero slot of RoleEntity; RoleEntity names it `InfoContainer` through a type alias.
class RoleEntityInfoContainer;
// Kind of a floating number of the battle.
enum class NumType : std::int32_t;
