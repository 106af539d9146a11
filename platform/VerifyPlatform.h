#pragma once

#include "engine/core/Component.h"

#include <string>

// Shows or hides a buy-related object by review mode, once, when it starts: "Discount" and
// "FirstBuyBtn" only outside review mode, any other object only in review mode.
class VerifyPlatform : public engine::Component
{
public:
    void Start() override;

    // Whether an object of that name is shown in the review mode given.
    static bool ShownFor(const std::string& objectName, bool showVerify);
    static void Register();
};
