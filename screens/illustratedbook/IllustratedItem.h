#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine
{
class GameObject;
class Image;
} // namespace engine

class IllustratedBookInfo;
class MyText;
class UIViewBase;

// One item of an illustrated book entry's combination: its icon and grade frame, its owned
// level against the level the entry's next level needs, greyed while it falls short.
class IllustratedItem : public engine::Component
{
public:
    // Template references.
    engine::Image* ImgIcon = nullptr;
    engine::Image* ImgGrade = nullptr;
    MyText* TextLv = nullptr;
    engine::GameObject* GrayImg = nullptr;

    // Shows the cell for combination item id of the entry; viewBase loads the sprites.
    void ShowInfo(const IllustratedBookInfo& info, std::int32_t id, const UIViewBase* viewBase);

    static void Register();
};
