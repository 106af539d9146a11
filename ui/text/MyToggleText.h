#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Component.h"

class MyText;
class MyToggle;
class MyToggleGroup;

// Colours a tab's label by whether its tab is the one turned on.
class MyToggleText : public engine::Component
{
public:
    // Template settings.
    engine::Color OnColor = engine::Color::White();
    engine::Color OffColor = engine::Color::Grey();

    void Awake() override;
    void OnDestroy() override;
    void OnToggleOn(MyToggle* toggle);

    MyText* Text() const { return _text; }

    static void Register();

private:
    MyToggle* _myToggle = nullptr;
    MyText* _text = nullptr;
    engine::Handle<MyToggleGroup> _myToggleGroup;
    // Our entry in the group's notification (the group may outlive the label).
    engine::Connection m_ToggleOn;
};
