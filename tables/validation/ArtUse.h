#pragma once

#include "core/GameEnum.h"

#include <string>
#include <vector>

// What the content names through one column: a sprite of an atlas, or a skeletal art (a skeleton
// file and the view template that shows it). The column holds an art id (its ArtResourceTable
// row gives IconId for sprites and ResourceId for skeletons) or, when `direct`, the number itself.
struct ArtUse
{
    enum class Kind
    {
        Sprite,
        Skeleton
    };

    std::string table;
    std::string column;
    Kind kind = Kind::Sprite;
    bool direct = false;
    // Sprites: the atlas address ("Icon", "Chapter").
    std::string atlas;
    // Skeletons: the art folder, the text put before the number ("UI_", "Hit"), whether the view
    // is addressed by GetUISpineKey rather than GetSpineKey, and the animations the views play.
    GameEnum::SpineArtType folder = GameEnum::SpineArtType::Hero;
    std::string prefix;
    bool uiKey = false;
    std::vector<std::string> animations;
};

// Every column that names art, and what it names.
class ArtUseList
{
public:
    static const std::vector<ArtUse>& All();
};
