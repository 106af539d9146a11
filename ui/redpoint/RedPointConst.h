/*
 * Names the places in the red-point tree as dotted text, and the kinds a node can have. Each
 * segment after a dot is one level further down, and since an inner node holds the sum of its
 * children, a count reported on a leaf shows on every key along its path up to "Game". Keys are
 * matched as exact text, so a segment must be spelled the same wherever it is used, whatever the
 * constant is called.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The red-point keys the code names, and the prefixes of the generated families. A key is a
// dotted path from the root "Game".
class RedPointConst
{
public:
    // Only None and not-None differ in the tree: a None node never calls its callback.
    enum class RedPointType : std::int32_t
    {
        // Also what RedPointKeyMap::KindOf returns for an absent key, so a None result does not
        // prove that the key was added.
        None = 0,
        NormalRed = 1,
        NumberRed = 2,
        FlagRed = 3,
    };

    // The root that all the other keys start with. The constants are string views, which do not
    // convert to std::string by themselves: RedPointKeyMap::TryAdd needs an explicit std::string.
    static constexpr std::string_view Game = "Game";
    static constexpr std::string_view Task = "Game.Task";
    static constexpr std::string_view TaskDay = "Game.Task.Day";
    static constexpr std::string_view TaskAchive = "Game.Task.Achive";
    static constexpr std::string_view LuckyDraw = "Game.LuckyDraw";
    // As the one key named below LuckyDraw, it alone decides the parent's count unless other
    // children are added.
    static constexpr std::string_view LuckyDrawCanTurn = "Game.LuckyDraw.CanTurn";
    static constexpr std::string_view Sign = "Game.Sign";
    // The items count from 0, so the last of the seven is Item6. With Item0 and Item3 at 1 and the
    // others at 0, "Game.Sign" holds 2.
    static constexpr std::string_view SignItem0 = "Game.Sign.Item0";
    static constexpr std::string_view SignItem1 = "Game.Sign.Item1";
    static constexpr std::string_view SignItem2 = "Game.Sign.Item2";
    static constexpr std::string_view SignItem3 = "Game.Sign.Item3";
    static constexpr std::string_view SignItem4 = "Game.Sign.Item4";
    static constexpr std::string_view SignItem5 = "Game.Sign.Item5";
    static constexpr std::string_view SignItem6 = "Game.Sign.Item6";
    static constexpr std::string_view DailTask = "Game.DailTask";
    // Twelve items, again counted from 0, so the last is Item11.
    static constexpr std::string_view DailTaskItem0 = "Game.DailTask.Item0";
    static constexpr std::string_view DailTaskItem1 = "Game.DailTask.Item1";
    static constexpr std::string_view DailTaskItem2 = "Game.DailTask.Item2";
    static constexpr std::string_view DailTaskItem3 = "Game.DailTask.Item3";
    static constexpr std::string_view DailTaskItem4 = "Game.DailTask.Item4";
    static constexpr std::string_view DailTaskItem5 = "Game.DailTask.Item5";
    static constexpr std::string_view DailTaskItem6 = "Game.DailTask.Item6";
    static constexpr std::string_view DailTaskItem7 = "Game.DailTask.Item7";
    static constexpr std::string_view DailTaskItem8 = "Game.DailTask.Item8";
    static constexpr std::string_view DailTaskItem9 = "Game.DailTask.Item9";
    static constexpr std::string_view DailTaskItem10 = "Game.DailTask.Item10";
    static constexpr std::string_view DailTaskItem11 = "Game.DailTask.Item11";
    static constexpr std::string_view MagicBook = "Game.MagicBook";
    static constexpr std::string_view Pass = "Game.Pass";
    static constexpr std::string_view PassFreeReward = "Game.Pass.FreeReward";
    static constexpr std::string_view PassVipReward = "Game.Pass.VipReward";
    static constexpr std::string_view PassTask = "Game.Pass.Task";
    static constexpr std::string_view MainBook = "Game.MainBook";
    static constexpr std::string_view MainBookEquip = "Game.MainBook.Equip";
    static constexpr std::string_view MainBookSkill = "Game.MainBook.Skill";
    // A separate node from "Game.Partner": the two share a last segment but not a path, so neither
    // count feeds the other.
    static constexpr std::string_view MainBookPartner = "Game.MainBook.Partner";
    static constexpr std::string_view Gift = "Game.Gift";
    static constexpr std::string_view FreeGift = "Game.Gift.Free";
    static constexpr std::string_view MainTask = "Game.MainTask";
    static constexpr std::string_view Gloop = "Game.Gloop";
    static constexpr std::string_view GloopPlayer = "Game.Gloop.Player";
    // The next key extends this one, which makes this an inner node once both are in the tree.
    // RedPointNode::SetRedPointNum then ignores a count set here, so it has to be reported on the
    // child.
    static constexpr std::string_view GloopPlayerChangeRole = "Game.Gloop.Player.ChangeRole";
    static constexpr std::string_view GloopPlayerChangeRoleAndStrength =
        "Game.Gloop.Player.ChangeRole.Strengthen";
    // Sums its StrengthAll child and its Better branch. The Better prefix ends in a dot so that an
    // id can be appended directly: id 101 gives "Game.Gloop.Player.Arms.Better.101", and the
    // "Better" level in between adds up all the ids.
    static constexpr std::string_view GloopPlayerArms = "Game.Gloop.Player.Arms";
    static constexpr std::string_view GloopPlayerArmsStrengthAll = "Game.Gloop.Player.Arms.StrengthAll";
    // Prefix: the equipment id follows.
    static constexpr std::string_view GloopPlayerArmsBetter = "Game.Gloop.Player.Arms.Better.";
    // Built like the Arms branch, but with its own path, so the two counts meet first at
    // "Game.Gloop.Player".
    static constexpr std::string_view GloopPlayerArmor = "Game.Gloop.Player.Armor";
    static constexpr std::string_view GloopPlayerArmorStrengthAll = "Game.Gloop.Player.Armor.StrengthAll";
    // Prefix: the equipment id follows.
    static constexpr std::string_view GloopPlayerArmorBetter = "Game.Gloop.Player.Armor.Better.";
    static constexpr std::string_view GloopSkillPage = "Game.Gloop.GloopSkillPage";
    static constexpr std::string_view GloopSkillStrength = "Game.Gloop.GloopSkillPage.GloopSkillStrength";
    static constexpr std::string_view GloopSpPage = "Game.Gloop.GloopSpPage";
    // The last segment is "Stength" here and "Strengthen" under ChangeRole; a key typed by hand
    // has to match its own constant.
    static constexpr std::string_view GloopSpStrengthenPage = "Game.Gloop.GloopSpPage.Stength";
    static constexpr std::string_view GloopRelicPage = "Game.Gloop.GloopRelicPage";
    static constexpr std::string_view GloopRelicStrengthenPage = "Game.Gloop.GloopRelicPage.Stength";
    static constexpr std::string_view GloopPropertyPage = "Game.Gloop.GloopPropertyPage";
    static constexpr std::string_view GloopPropertyStrengthenPage = "Game.Gloop.GloopPropertyPage.Stength";
    static constexpr std::string_view Partner = "Game.Partner";
    static constexpr std::string_view PartnerStrength = "Game.Partner.PartnerStrength";
    // Sits under "Game.Mine", a level that has no constant of its own here, and not under
    // "Game.Gloop".
    static constexpr std::string_view MineResearchPage = "Game.Mine.ResearchPage";
    static constexpr std::string_view MineResearchStrengthenPage = "Game.Mine.ResearchPage.Stength";
};
