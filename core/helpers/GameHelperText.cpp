/*
 * Cleans up text by plain search and replace, and compares dotted versions part by part.
 */
#include "core/helpers/GameHelperText.h"

#include "core/helpers/TextUtil.h"

#include <cstdint>
#include <vector>

namespace GameHelper
{

std::string EscapeStr(std::string_view str)
{
    std::string text = TextUtil::ReplaceAll(str, "\\r\\n", "");
    text = TextUtil::ReplaceAll(text, "\\r", "");
    text = TextUtil::ReplaceAll(text, "\\n", "");
    text = TextUtil::ReplaceAll(text, "\\t", "");
    text = TextUtil::ReplaceAll(text, "\\u", "");
    // Has to follow the escape pairs, or their letters r, n, t and u would stay behind, and
    // precede the quote steps, which need }\" reduced to }". In all, {"data":"{\"a\":1}"} becomes
    // {"data":{"a":1}}.
    TextUtil::RemoveAll(text, '\\');
    text = TextUtil::ReplaceAll(text, "\"{", "{");
    return TextUtil::ReplaceAll(text, "}\"", "}");
}

std::string AutoNewLineContent(std::string_view content)
{
    return TextUtil::ReplaceAll(content, "\\n", "\n");
}

bool CompareVersion(std::string_view oldV, std::string_view newV)
{
    const std::vector<std::string_view> oldParts = TextUtil::Split(oldV, '.');
    const std::vector<std::string_view> newParts = TextUtil::Split(newV, '.');
    if (oldParts.size() != newParts.size() || oldV.empty() || newV.empty()) return false;
    // Parts are compared as numbers, so 1.9 is older than 1.10. Equal versions run through the
    // loop and give false.
    for (std::size_t i = 0; i < oldParts.size(); ++i)
    {
        std::int32_t a = 0, b = 0;
        if (TextUtil::TryParseInt32(oldParts[i], a) && TextUtil::TryParseInt32(newParts[i], b) && a != b)
            return a < b;
    }
    return false;
}

} // namespace GameHelper
