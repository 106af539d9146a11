#pragma once

#include "ui/panels/PanelParamBase.h"

class ChapterInfo;

// Opens the entry panel of a gold, diamond or relics dungeon.
class ChapterInfoPanelParam : public PanelParamBase
{
public:
    explicit ChapterInfoPanelParam(ChapterInfo* info = nullptr) : Info(info) {}

    ChapterInfo* Info = nullptr;
};
