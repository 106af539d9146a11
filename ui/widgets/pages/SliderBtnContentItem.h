#pragma once

#include "ui/widgets/pages/ContentItem.h"

// The content of one tab of a slider menu.
class SliderBtnContentItem : public ContentItem
{
};
