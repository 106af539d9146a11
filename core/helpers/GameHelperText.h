#pragma once

#include <string>
#include <string_view>

// Reply clean-up, line breaks and the version compare of GameHelper.
namespace GameHelper
{

// Turns a JSON reply whose inner object came as an escaped, quoted string into a plain nested
// object: drops the written-out escapes (\r\n, \r, \n, \t, \u), then every backslash, then the
// quotes just before "{" and just after "}".
std::string EscapeStr(std::string_view str);

// The content with every written-out "\n" (backslash, n) made a real line break.
std::string AutoNewLineContent(std::string_view content);

// Sets a text's content with its written-out line breaks made real.
template <class TMyText> void MyTextSetAutoNewLineContent(TMyText& myText, std::string_view content)
{
    myText.SetText(AutoNewLineContent(content));
}

// Whether oldV is older than newV: both split at "."; false when the part counts differ or a
// version is empty; the first pair of integer parts that differ decides; other parts are skipped.
bool CompareVersion(std::string_view oldV, std::string_view newV);

} // namespace GameHelper
