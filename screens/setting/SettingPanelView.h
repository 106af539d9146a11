#pragma once

#include "ui/panels/UIViewBase.h"

#include <optional>
#include <string>

namespace engine
{
class Transform;
}

class MyText;
class UIButton;

// The settings pop-up's template: the close, music and effect switches with their "Open" and
// "Close" markers, the version and player-id lines, and the customer-service and language
// buttons (hidden in this build).
class SettingPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    UIButton* AudioBtn = nullptr;
    UIButton* EFBtn = nullptr;
    UIButton* customerServiceBtn = nullptr;
    UIButton* languageBtn = nullptr;
    engine::Transform* audioOpenTrans = nullptr;
    engine::Transform* audioCloseTrans = nullptr;
    engine::Transform* effectOpenTrans = nullptr;
    engine::Transform* effectCloseTrans = nullptr;
    MyText* versionTxt = nullptr;
    MyText* showIdTxt = nullptr;

    void Init() override;
    // The markers follow the two switches; the texts are set when given.
    void Refresh(bool playBgm, bool playEf, const std::optional<std::string>& guid,
                 const std::optional<std::string>& version);

    static void Register();
};
