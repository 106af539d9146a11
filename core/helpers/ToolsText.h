#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Text utilities of Tools: joining, placeholders, vertical text, sprite digits, paths.
namespace Tools
{

// The texts joined in order with nothing between them.
std::string GetStrCombine(std::initializer_list<std::string_view> strs);
std::string GetStrCombine(std::span<const std::string> strs);

// The text before the first "{", changeContent, then the text after the first "}" up to the
// next "}" (or the end). Without "{" the text is unchanged; a "{" without "}" is logged and
// leaves it unchanged.
std::string HandleDescribeText(std::string_view des, std::string_view changeContent);

// oldStr with every "{0}" replaced by newStr1 (literally: the text is content).
std::string GetDescription(std::string_view oldStr, std::string_view newStr1);
// Without isF: "{0}" filled with the general text of fVaule, then every "-" of the result
// removed. With isF: fVaule x 100 rounded half to even, "%" added, "-" removed, then filled in
// (0.256 gives 26%).
std::string GetDescription(std::string_view oldStr, float fVaule, bool isF);

// The content in vertical columns of columnMaxCount characters (code points), one line per row
// ending in "\r\n"; later columns are padded with an invisible filler.
std::string GetCrowText(std::string_view content, std::int32_t columnMaxCount);
inline constexpr std::string_view CrowTextFiller = "<color=#FFFFFF00>。</color>";

// The rich text that draws info from the inline digit sheet: "<sprite=N>" per non-blank
// character, with + - i m s as 10 .. 14 and any other character as itself.
std::string SpriteNumText(std::string_view info);
// Sets it as the content of a UI or world text.
template <class TText> void SpriteNumText(TText& text, std::string_view info)
{
    text.SetText(SpriteNumText(info));
}
template <class TText> void SpriteNumText(TText& text, std::int32_t num)
{
    text.SetText(SpriteNumText(std::to_string(num)));
}

// The path without its double quotes; an empty path is logged and gives "".
std::string FormatPath(std::string_view path);
std::string FormatPath(std::int32_t path);

} // namespace Tools
