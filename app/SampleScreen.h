#pragma once

namespace app
{

// The screen the program shows until the game's entry plugs in: the content's sample template
// when it has one (a view template at the address "SampleScreen", else the UI root
// "UIMgrView"); nothing when the content has neither (logged).
class SampleScreen
{
public:
    static constexpr const char* Address = "SampleScreen";
    static constexpr const char* UiRootAddress = "UIMgrView";

    static void Build();
};

} // namespace app
