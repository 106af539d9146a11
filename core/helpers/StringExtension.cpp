/*
 * Joins text pieces in one static string that is emptied for each new result. Concat hands back a
 * copy, which stays intact when the builder is next emptied, while StringBuilder hands out the
 * builder itself.
 */
#include "core/helpers/StringExtension.h"

std::string& StringExtension::Shared()
{
    static std::string builder;
    return builder;
}

std::string& StringExtension::StringBuilder()
{
    std::string& builder = Shared();
    builder.clear();
    return builder;
}

std::string StringExtension::Concat(std::string_view a, std::string_view b)
{
    // Emptying comes before the appends, so no argument may be a view of the shared builder's own
    // text.
    std::string& builder = StringBuilder();
    builder.append(a).append(b);
    return builder;
}

std::string StringExtension::Concat(std::string_view a, std::string_view b, std::string_view c)
{
    std::string& builder = StringBuilder();
    builder.append(a).append(b).append(c);
    return builder;
}

std::string StringExtension::Concat(std::string_view a, std::string_view b, std::string_view c,
                                    std::string_view d)
{
    std::string& builder = StringBuilder();
    builder.append(a).append(b).append(c).append(d);
    return builder;
}

std::string StringExtension::Concat(std::string_view a, std::string_view b, std::string_view c,
                                    std::string_view d, std::string_view e)
{
    std::string& builder = StringBuilder();
    builder.append(a).append(b).append(c).append(d).append(e);
    return builder;
}
