#pragma once

#include "core/world/HotBehaviour.h"

#include <string>

class MyText;

// One name and value line of an attribute sum.
class PlayerAttriItem : public LumoFrameWork::HotBehaviour
{
public:
    MyText* desTxt = nullptr;
    MyText* valueTxt = nullptr;

    void Awake() override;
    void SetData(const std::string& des, const std::string& valueStr);

    static void Register();

private:
    void FindParts();

    bool m_Found = false;
};
