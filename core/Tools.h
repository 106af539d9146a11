#pragma once

// Tools is a family of static helpers spread over many responsibilities; in C++ it is a
// namespace whose functions live in the headers below, one per responsibility.
#include "core/helpers/ToolsNotify.h"
#include "core/helpers/ToolsDebugLog.h"
#include "core/helpers/ToolsCollections.h"
#include "core/helpers/ToolsMarkers.h"
#include "core/helpers/ToolsScene.h"
#include "core/helpers/ToolsNet.h"
#include "core/helpers/ToolsPaths.h"
#include "core/helpers/ToolsTime.h"
#include "core/helpers/ToolsText.h"
#include "core/helpers/ToolsRandom.h"
#include "core/helpers/ToolsGeometry.h"
