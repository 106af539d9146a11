#pragma once

#include <cstdint>
#include <string>

// Where localised texts come from: text id of the language table -> text in the current
// language. The language manager installs itself as the source at start-up.
class ILocalizedTextSource
{
public:
    virtual ~ILocalizedTextSource() = default;
    // The text of the id in the current language; empty when the table has none.
    virtual std::string GetLocalizedString(std::int32_t id) const = 0;
};
