/*
 * Sets its object active or inactive in Start from the object's name and GameConfig::ShowVerify.
 * With the flag true, "Discount" is hidden and an object named "Shop" is shown. Changing the flag
 * later does not touch an object that has already started.
 */
#include "platform/VerifyPlatform.h"

#include "core/GameConfig.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <string>

void VerifyPlatform::Start()
{
    engine::GameObject* object = GetGameObject();
    object->SetActive(ShownFor(object->Name(), LumoFrameWork::GameConfig::ShowVerify));
}

bool VerifyPlatform::ShownFor(const std::string& objectName, bool showVerify)
{
    if (objectName == "Discount" || objectName == "FirstBuyBtn") return !showVerify;
    return showVerify;
}

void VerifyPlatform::Register()
{
    engine::ComponentRegistry::Register<VerifyPlatform>(
        "VerifyPlatform", [](VerifyPlatform&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}
