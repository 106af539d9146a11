#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class ILocalizedTextSource;

// The game's shortcut to localised texts by language-table id.
class LocalizationExtensions
{
public:
    // The text of the id in the current language; empty (and logged once) while no source is
    // installed.
    static std::string GetLocalizedString(std::int32_t id);

    // Installs the source (not owned); nullptr removes it.
    static void SetSource(const ILocalizedTextSource* source);
    static const ILocalizedTextSource* Source();

    // Fills "{0}", "{1}", ... by literal replacement. Language texts are content, so they are
    // never used as a format string: stray braces and unknown placeholders stay as they are.
    static std::string FillPlaceholders(std::string_view text,
                                        std::initializer_list<std::string_view> values);
};
