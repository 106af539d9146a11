#pragma once

#include "core/helpers/NumberText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// One text builder shared by the whole game: asking for it empties it, so a caller takes its
// text out before the next call that asks for it. Main thread only.
class StringExtension
{
public:
    // Empties the shared builder and returns it.
    static std::string& StringBuilder();

    static std::string Concat(std::string_view a, std::string_view b);
    static std::string Concat(std::string_view a, std::string_view b, std::string_view c);
    static std::string Concat(std::string_view a, std::string_view b, std::string_view c, std::string_view d);
    static std::string Concat(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                              std::string_view e);

    // The default text of every argument, in order: texts as they are, whole numbers in decimal,
    // floats and doubles in their general form (7 and 15 significant digits), bools as
    // "True"/"False".
    template <class... Parts> static std::string ConcatAll(const Parts&... parts)
    {
        std::string& builder = StringBuilder();
        (AppendDefault(builder, parts), ...);
        return builder;
    }

private:
    static std::string& Shared();

    template <class T> static void AppendDefault(std::string& out, const T& part)
    {
        if constexpr (std::is_same_v<T, bool>)
            out += part ? "True" : "False";
        else if constexpr (std::is_same_v<T, float>)
            NumberText::AppendGeneral(out, part, 7);
        else if constexpr (std::is_floating_point_v<T>)
            NumberText::AppendGeneral(out, static_cast<double>(part), 15);
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            NumberText::AppendInt(out, static_cast<std::int64_t>(part));
        else if constexpr (std::is_pointer_v<T>)
            out += part == nullptr ? std::string_view() : std::string_view(part);
        else
            out += std::string_view(part);
    }
};
