/*
 * Builds display strings by copying pieces of the input into a new string; the inputs are never
 * changed. The GetDescription forms turn their value into text and leave the placeholder filling
 * to LocalizationExtensions. GetCrowText and SpriteNumText first split the text into code points,
 * so multi-byte characters stay whole. Bad input is logged and answered with a usable fallback,
 * the unchanged text or an empty path.
 */
#include "core/helpers/ToolsText.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/NumberText.h"
#include "core/helpers/TextUtil.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "engine/core/Utf8.h"

#include <cmath>
#include <vector>

namespace Tools
{

std::string GetStrCombine(std::initializer_list<std::string_view> strs)
{
    // The lengths are summed first so that the result is allocated once, before the second pass
    // appends.
    std::size_t length = 0;
    for (std::string_view s : strs)
        length += s.size();
    std::string text;
    text.reserve(length);
    for (std::string_view s : strs)
        text.append(s);
    return text;
}

std::string GetStrCombine(std::span<const std::string> strs)
{
    std::size_t length = 0;
    for (const std::string& s : strs)
        length += s.size();
    std::string text;
    text.reserve(length);
    for (const std::string& s : strs)
        text.append(s);
    return text;
}

std::string HandleDescribeText(std::string_view des, std::string_view changeContent)
{
    const std::size_t open = des.find('{');
    if (open == std::string_view::npos) return std::string(des);
    const std::size_t close = des.find('}');
    if (close == std::string_view::npos)
    {
        engine::Log::Failure("\"{\" without \"}\" in " + engine::QuotedText(des));
        return std::string(des);
    }
    // A second closing brace ends the result, and it and the text behind it are dropped: "a{0}b}c"
    // with X gives "aXb".
    const std::size_t next = des.find('}', close + 1);
    std::string text(des.substr(0, open));
    text.append(changeContent);
    text.append(
        des.substr(close + 1, next == std::string_view::npos ? std::string_view::npos : next - close - 1));
    return text;
}

std::string GetDescription(std::string_view oldStr, std::string_view newStr1)
{
    return LocalizationExtensions::FillPlaceholders(oldStr, {newStr1});
}

std::string GetDescription(std::string_view oldStr, float fVaule, bool isF)
{
    std::string value;
    if (!isF)
    {
        NumberText::AppendGeneral(value, fVaule, 7);
        std::string text = LocalizationExtensions::FillPlaceholders(oldStr, {value});
        // Runs after the filling, so hyphens of oldStr go too: "a-b {0}" with -5 gives "ab 5". The
        // percent form strips only the value and keeps those of oldStr.
        TextUtil::RemoveAll(text, '-');
        return text;
    }
    // The product is taken in single precision, the rounding in double: halves go to even.
    const float percent = fVaule * 100.0f;
    // A tie goes to the even neighbour under the default rounding mode: 0.125 gives 12.5, then
    // 12%.
    NumberText::AppendGeneral(value, std::nearbyint(static_cast<double>(percent)), 15);
    value += '%';
    TextUtil::RemoveAll(value, '-');
    return LocalizationExtensions::FillPlaceholders(oldStr, {value});
}

std::string GetCrowText(std::string_view content, std::int32_t columnMaxCount)
{
    if (content.empty()) return {};
    if (columnMaxCount <= 0)
    {
        engine::Log::Failure("column size must be positive, got " + std::to_string(columnMaxCount));
        return std::string(content);
    }
    const std::vector<std::string_view> chars = engine::Utf8::Split(content);
    const std::size_t column = static_cast<std::size_t>(columnMaxCount);
    // Rounds up, so a partly filled last column counts: 7 characters in columns of 3 need (7 + 2)
    // / 3 = 3 columns.
    const std::size_t chunks = (chars.size() + column - 1) / column;
    std::string text;
    for (std::size_t k = 0; k < column; ++k)
    {
        // Only a single short chunk can run out of characters; the padded ones never do.
        if (chunks == 1 && k >= chars.size()) break;
        for (std::size_t c = 0; c < chunks; ++c)
        {
            // Text runs down the columns while output is built row by row. With 7 characters and
            // columns of 3, row 0 takes characters 0, 3 and 6, and row 1 takes 1 and 4, then the
            // filler for index 7.
            const std::size_t index = c * column + k;
            if (index < chars.size())
                text.append(chars[index]);
            else
                text.append(CrowTextFiller);
        }
        text += "\r\n";
    }
    return text;
}

std::string SpriteNumText(std::string_view info)
{
    std::string text;
    for (std::string_view c : engine::Utf8::Split(info))
    {
        // Blanks produce no tag at all, so "1 +" becomes "<sprite=1><sprite=10>".
        if (c == " " || c == "\t" || c == "\r" || c == "\n" || c == "\v" || c == "\f") continue;
        text += "<sprite=";
        if (c == "+")
            text += "10";
        else if (c == "-")
            text += "11";
        else if (c == "i")
            text += "12";
        else if (c == "m")
            text += "13";
        else if (c == "s")
            text += "14";
        else
            text.append(c);
        text += '>';
    }
    return text;
}

std::string FormatPath(std::string_view path)
{
    if (path.empty())
    {
        engine::Log::Error("path format 异常！" + std::string(path));
        return {};
    }
    std::string text(path);
    TextUtil::RemoveAll(text, '"');
    return text;
}

std::string FormatPath(std::int32_t path)
{
    // A number's text is never empty and holds no quotes, so the digits come back as they are.
    return FormatPath(std::to_string(path));
}

} // namespace Tools
