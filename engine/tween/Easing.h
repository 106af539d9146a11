#pragma once

#include <optional>
#include <string_view>

namespace engine
{

// The easing equations a tween can follow. `Unset` means "the tween system's default"
// (see Easing::Default).
enum class Ease
{
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Penner's easing equations on a normalised time: 0 gives 0, 1 gives 1; Back and Elastic
// overshoot in between.
class Easing
{
public:
    // The easing of a tween that was given none.
    static constexpr Ease Default = Ease::OutQuad;

    // The eased fraction at t in [0, 1] (t outside is clamped). Unset evaluates the default.
    static float Evaluate(Ease ease, float t);

    // The member's name ("InOutBack"); "Unset" for Unset.
    static std::string_view Name(Ease ease);
    // The easing of that name (as Name writes it); empty for an unknown name.
    static std::optional<Ease> Parse(std::string_view name);
};

} // namespace engine
