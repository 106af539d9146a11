/*
 * Shows or hides a text bubble, with a scale pop on each show and grey texts on request. Init runs
 * once, from Awake or the first Show, and keeps the template colours that later shows restore. One
 * tween is made on the first show and reused until OnDestroy kills it.
 */
#include "screens/items/SelectFactorItemInfo.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/text/MyText.h"

void SelectFactorItemInfo::Register()
{
    engine::ComponentRegistry::Register<SelectFactorItemInfo>(
        "SelectFactorItemInfo",
        [](SelectFactorItemInfo&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void SelectFactorItemInfo::Awake()
{
    if (!init) Init();
}

void SelectFactorItemInfo::Init()
{
    init = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "DesTxt", desTxt);
    GameHelper::GetILRComponentAtPath(root, "CommonLabel", commonTxt);
    // Must be read before Show tints a text, or grey would be kept as the normal colour.
    if (desTxt != nullptr) desOldColor = desTxt->Color();
    if (commonTxt != nullptr) commonTxtOldColor = commonTxt->Color();
}

void SelectFactorItemInfo::OnDestroy()
{
    scaleTweener.Kill();
}

void SelectFactorItemInfo::Show(bool show, bool gray, const std::string& des)
{
    if (!init) Init();
    GetGameObject()->SetActive(show);
    if (!show) return;
    engine::Transform* self = GetTransform();
    // The pop starts at half size, so the scale is set back before the tween runs from 0.5 to 1 in
    // 0.3 seconds.
    self->SetLocalScale(engine::Vector3::One() * PopFrom);
    // SetAutoKill(false) keeps the finished tween, so later shows restart it instead of making
    // another.
    if (scaleTweener)
        scaleTweener.Restart();
    else
        scaleTweener = engine::DoScale(self, 1.0f, PopSeconds).SetAutoKill(false).SetOwner(this);
    if (desTxt != nullptr)
    {
        desTxt->SetText(des);
        desTxt->SetColor(gray ? engine::Color::Grey() : desOldColor);
    }
    if (commonTxt != nullptr) commonTxt->SetColor(gray ? engine::Color::Grey() : commonTxtOldColor);
}
