#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

class RectTransform;
class Transform;

// How a rotation tween turns.
enum class RotateMode
{
    Shortest,  // each angle the short way round (at most 180 degrees)
    Beyond360, // the angles as given: (0, 0, 720) turns twice
};

// The tween shortcuts. Each makes a playing tween (first step on the next frame) whose target
// is the object named, so KillTweensOf finds it and its destruction stops it. A missing target
// is logged and gives an empty handle.

SequenceHandle CreateSequence();

// A value through a getter and a setter: float, double, int, Vector2, Vector3 or Color, the
// type being what the getter returns. The tween has no target unless SetTarget gives one.
template <class Getter, class Setter>
TweenHandle To(Getter getter, Setter setter, std::invoke_result_t<Getter&> end, float duration)
{
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int> ||
                      std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                  "To() tweens float, double, int, Vector2, Vector3 or Color");
    static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's type");
    return TweenHandle(TweenManager::Create<ValueTween<T>>(
        std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), T(end), duration));
}

TweenHandle DoMove(Transform* target, Vector3 end, float duration);
TweenHandle DoMoveX(Transform* target, float end, float duration);
TweenHandle DoMoveY(Transform* target, float end, float duration);
TweenHandle DoMoveZ(Transform* target, float end, float duration);
TweenHandle DoLocalMove(Transform* target, Vector3 end, float duration);
TweenHandle DoLocalMoveX(Transform* target, float end, float duration);
TweenHandle DoLocalMoveY(Transform* target, float end, float duration);
TweenHandle DoLocalMoveZ(Transform* target, float end, float duration);
TweenHandle DoAnchorPos(RectTransform* target, Vector2 end, float duration);
TweenHandle DoAnchorPosX(RectTransform* target, float end, float duration);
TweenHandle DoAnchorPosY(RectTransform* target, float end, float duration);
TweenHandle DoScale(Transform* target, Vector3 end, float duration);
TweenHandle DoScale(Transform* target, float end, float duration);
// Euler angles in degrees, world and local.
TweenHandle DoRotate(Transform* target, Vector3 end, float duration, RotateMode mode = RotateMode::Shortest);
TweenHandle DoLocalRotate(Transform* target, Vector3 end, float duration,
                          RotateMode mode = RotateMode::Shortest);
// Moves the world position from where it is through the points, straight segments.
TweenHandle DoPath(Transform* target, std::vector<Vector3> path, float duration);

// Types text over a getter and a setter (so the setter may look at each new text first).
TweenHandle DoText(std::function<std::string()> getter, std::function<void(std::string)> setter,
                   std::string end, float duration, bool richText = false,
                   ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});

// Kills every tween whose target is `target`; returns how many.
int KillTweensOf(const Object* target, bool complete = false);

// Targets the fade, colour and text shortcuts work on (a canvas group, an image, a text...).
template <class T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& t, float alpha)
{
    {
        t.Alpha()
        } -> std::convertible_to<float>;
    t.SetAlpha(alpha);
};
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& t, engine::Color color)
{
    {
        t.Color()
        } -> std::convertible_to<engine::Color>;
    t.SetColor(color);
};
template <class T>
concept TextTarget = std::derived_from<T, Object> && requires(T& t, std::string text)
{
    {
        t.Text()
        } -> std::convertible_to<std::string>;
    t.SetText(text);
};

// The alpha: through Alpha()/SetAlpha when the target has them, else the colour's alpha.
template <class T>
requires AlphaTarget<T> || ColorTarget<T> TweenHandle DoFade(T* target, float end, float duration)
{
    if (target == nullptr)
    {
        Log::Error("DoFade: no target");
        return {};
    }
    TweenHandle tween;
    if constexpr (AlphaTarget<T>)
        tween = To([target] { return static_cast<float>(target->Alpha()); },
                   [target](float a) { target->SetAlpha(a); }, end, duration);
    else
        tween = To([target] { return static_cast<engine::Color>(target->Color()).a; },
                   [target](float a)
                   {
                       engine::Color color = target->Color();
                       color.a = a;
                       target->SetColor(color);
                   },
                   end, duration);
    return tween.SetTarget(target);
}

template <ColorTarget T> TweenHandle DoColor(T* target, engine::Color end, float duration)
{
    if (target == nullptr)
    {
        Log::Error("DoColor: no target");
        return {};
    }
    return To([target] { return static_cast<engine::Color>(target->Color()); },
              [target](engine::Color color) { target->SetColor(color); }, end, duration)
        .SetTarget(target);
}

template <TextTarget T>
TweenHandle DoText(T* target, std::string end, float duration, bool richText = false,
                   ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {})
{
    if (target == nullptr)
    {
        Log::Error("DoText: no target");
        return {};
    }
    return DoText([target] { return std::string(target->Text()); },
                  [target](std::string text) { target->SetText(std::move(text)); }, std::move(end), duration,
                  richText, scramble, std::move(scrambleChars))
        .SetTarget(target);
}

} // namespace engine
