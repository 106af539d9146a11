#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text resources of the game's own resources folder, by name (not by content address). The
// resource loader installs one at start-up; tests install a fixture.
class ITextResourceStore
{
public:
    virtual ~ITextResourceStore() = default;
    // The text of the resource, or none when it does not exist.
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
    // Replaces the resource's text (the authoring tools write back through it); false on failure.
    virtual bool WriteText(std::string_view name, std::string_view text) = 0;
};
