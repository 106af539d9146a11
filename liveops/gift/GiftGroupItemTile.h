#pragma once

#include "core/world/HotBehaviour.h"

#include <string>

class MyText;

// The title row of a shelf group: its title and the time left before the packs reset.
class GiftGroupItemTile : public LumoFrameWork::HotBehaviour
{
public:
    MyText* titleTxt = nullptr;
    MyText* resetTimeTxt = nullptr;

    void Awake() override;
    // Sets both texts where they exist (looks the parts up first when needed).
    void SetData(const std::string& title, const std::string& resetTime);

    static void Register();

private:
    void FindParts();

    bool m_Found = false;
};
