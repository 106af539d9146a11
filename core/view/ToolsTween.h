#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/TweenHandle.h"

#include <string>
#include <vector>

namespace engine
{
class Transform;
class UIText;
} // namespace engine

// Text and path tweens of the views. Each returns the tween; its target is the text or the
// transform, so killing the target's tweens stops it.
namespace Tools
{

// Types the text from what it shows to content over duration seconds, linear. Before each
// change of the shown text updateCallBack is notified; finish is notified at the end. With
// richTextEnabled tags stay whole. MyText is a UIText, so it takes this form too.
engine::TweenHandle DOText(engine::UIText* target, std::string content, float duration,
                           engine::Action<> finish = {}, engine::Action<> updateCallBack = {},
                           bool richTextEnabled = true,
                           engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                           std::string scrambleChars = {});

// Moves the transform through the points, straight segments, linear, in points × speed
// seconds; finishCallBack is notified at the end.
engine::TweenHandle MovePath(engine::Transform* self, std::vector<engine::Vector3> path,
                             engine::Action<> finishCallBack, float speed);

} // namespace Tools
