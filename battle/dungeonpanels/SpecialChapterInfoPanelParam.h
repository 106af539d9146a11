#pragma once

#include "ui/panels/PanelParamBase.h"

class TraitsInstanceChapterInfo;

// Opens the entry panel of the traits dungeon.
class SpecialChapterInfoPanelParam : public PanelParamBase
{
public:
    explicit SpecialChapterInfoPanelParam(TraitsInstanceChapterInfo* info = nullptr) : Info(info) {}

    TraitsInstanceChapterInfo* Info = nullptr;
};
