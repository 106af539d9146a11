/*
 * Ties component names used in view templates to the C++ view classes and to the code that copies
 * template settings into them. Register goes through the types once; when a template is built, the
 * registered function receives the new view and its settings. Each read passes the view's present
 * value as the fallback, so a setting the template omits keeps the class default.
 */
#include "battle/views/BattleViewTypes.h"

#include "battle/views/BloodView.h"
#include "battle/views/CircleBg.h"
#include "battle/views/HitSkillAtkView.h"
#include "battle/views/MonsterTriggerView.h"
#include "battle/views/MonsterView.h"
#include "battle/views/NormalAtkView.h"
#include "battle/views/NumberView.h"
#include "battle/views/PartnerView.h"
#include "battle/views/PreSkillAtkView.h"
#include "battle/views/RoleParamStrengthView.h"
#include "battle/views/RoleTriggerView.h"
#include "battle/views/RoleView.h"
#include "battle/views/SceneMapItem.h"
#include "battle/views/SkillAtkView.h"
#include "battle/views/SpineView.h"
#include "battle/views/UISpineView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"

#include <string>

namespace
{
// For views whose only setting is Speed. A view with more settings needs its own function in
// Register, or the others stay at their defaults.
template <class View> void RegisterView(std::string name)
{
    engine::ComponentRegistry::Register<View>(
        std::move(name), [](View& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { view.Speed = s.GetFloat("Speed", view.Speed); });
}

void ApplyCircleBg(CircleBg& strip, const engine::TemplateSettings& s, engine::TemplateRefs&)
{
    strip.Speed = s.GetFloat("Speed", strip.Speed);
    strip.LerpSpeed = s.GetFloat("LerpSpeed", strip.LerpSpeed);
    strip.AlwaysMove = s.GetBool("AlwaysMove", strip.AlwaysMove);
    strip.StandardBgW = s.GetFloat("StandardBgW", strip.StandardBgW);
    const nlohmann::ordered_json* dir = s.Raw("Dir");
    // A template without Dir keeps the strip's own direction and reports nothing.
    if (dir == nullptr) return;
    // -1 stands for a value that matched nothing. "Left" gives 0 and "Right" gives 1; "Up", the
    // integer 2 or the fraction 1.0 are reported, and the strip keeps its direction.
    int value = -1;
    if (dir->is_string())
        value = *dir == "Left" ? 0 : (*dir == "Right" ? 1 : -1);
    else if (dir->is_number_integer())
        value = dir->get<int>();
    if (value == 0 || value == 1)
        strip.Dir = static_cast<CircleBg::MoveDir>(value);
    else
        s.ReportWrongType("Dir", "Left, Right, 0 or 1");
}
} // namespace

void BattleViewTypes::Register()
{
    RegisterView<MonsterView>("MonsterView");
    RegisterView<RoleView>("RoleView");
    RegisterView<PartnerView>("PartnerView");
    RegisterView<MonsterTriggerView>("MonsterTriggerView");
    RegisterView<RoleTriggerView>("RoleTriggerView");
    RegisterView<NormalAtkView>("NormalAtkView");
    RegisterView<HitSkillAtkView>("HitSkillAtkView");
    RegisterView<RoleParamStrengthView>("RoleParamStrengthView");
    RegisterView<BloodView>("BloodView");
    RegisterView<NumberView>("NumberView");
    RegisterView<LumoFrameWork::SpineView>("SpineView");
    RegisterView<LumoFrameWork::UISpineView>("UISpineView");
    // The two skill views read one flag besides Speed, so they cannot use RegisterView.
    engine::ComponentRegistry::Register<SkillAtkView>(
        "SkillAtkView",
        [](SkillAtkView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            view.Speed = s.GetFloat("Speed", view.Speed);
            view.AutoPlayAnim = s.GetBool("AutoPlayAnim", view.AutoPlayAnim);
        });
    engine::ComponentRegistry::Register<PreSkillAtkView>(
        "PreSkillAtkView",
        [](PreSkillAtkView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            view.Speed = s.GetFloat("Speed", view.Speed);
            view.AutoLoopAttack = s.GetBool("AutoLoopAttack", view.AutoLoopAttack);
        });
    engine::ComponentRegistry::Register<CircleBg>("CircleBg", ApplyCircleBg);
    // Registered without a settings function, so no template setting is applied here.
    engine::ComponentRegistry::Register<SceneMapItem>("SceneMapItem");
}
