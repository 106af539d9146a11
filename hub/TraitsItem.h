#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;
class UIButton;

// One trait slot of the hub's trait tab: grade, race icon, text and its lock marks. A tap
// reports the trait's uid.
class TraitsItem : public engine::Component
{
public:
    engine::Signal<TraitsItem, int> OnItemClickEvent;
    // -1 until SetData: taps before that report nothing.
    int id = -1;
    engine::Image* select = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* unLock = nullptr;
    engine::Image* lockImage = nullptr;
    engine::Image* qualityIcon = nullptr;
    MyText* desTxt = nullptr;
    UIButton* btn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SetData(int uid, bool isLock, std::shared_ptr<engine::Sprite> quality, const std::string& des,
                 std::shared_ptr<engine::Sprite> iconSprite);

private:
    // The look-ups of Awake; also run by SetData, since the owner may fill a widget whose
    // object is still inactive (not awake yet).
    void FindParts();

    bool m_Found = false;
    void OnItemClick(UIButton* button);

    engine::Handle<UIButton> m_Btn;
};
