/*
 * Turns a fraction of time into a text that is part new and part old or random. Render eases the
 * time, counts characters and asks Cut for a byte offset; Split supplies the units that counting
 * and cutting share, so both agree on what a character is. m_Start and m_End hold the two texts,
 * and m_StartKnown records whether Startup must still read the start.
 */
#include "engine/tween/TextTween.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace engine
{

namespace
{

constexpr std::string_view Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view Lower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view Digits = "0123456789";

std::vector<std::string> CodePoints(std::string_view text)
{
    std::vector<std::string> out;
    for (const std::string_view point : Utf8::Split(text))
        out.emplace_back(point);
    return out;
}

} // namespace

TextTween::TextTween(Getter getter, Setter setter, std::string end, float duration, bool richText,
                     ScrambleMode scramble, std::string scrambleChars)
    : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(std::move(end)),
      m_RichText(richText), m_Scramble(scramble)
{
    // For each mode but None the set ends up non-empty, which Scrambled needs to draw an index; an
    // empty custom set falls through to All.
    switch (scramble)
    {
    case ScrambleMode::None:
        break;
    case ScrambleMode::Uppercase:
        m_ScrambleChars = CodePoints(Upper);
        break;
    case ScrambleMode::Lowercase:
        m_ScrambleChars = CodePoints(Lower);
        break;
    case ScrambleMode::Numerals:
        m_ScrambleChars = CodePoints(Digits);
        break;
    case ScrambleMode::Custom:
        m_ScrambleChars = CodePoints(scrambleChars);
        if (!m_ScrambleChars.empty()) break;
        Log::Error("TextTween: custom scrambling without characters; scrambling with letters and digits");
        [[fallthrough]];
    case ScrambleMode::All:
        m_ScrambleChars = CodePoints(std::string(Upper) + std::string(Lower) + std::string(Digits));
        m_Scramble = ScrambleMode::All;
        break;
    }
}

std::vector<TextTween::Unit> TextTween::Split(const std::string& text, bool richText)
{
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size();)
    {
        if (richText && text[i] == '<')
        {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t reopen = text.find('<', i + 1);
            // The '<' opens a tag only if a '>' follows before another '<'; in "a < b" it is an
            // ordinary character.
            if (close != std::string::npos && (reopen == std::string::npos || reopen > close))
            {
                const std::string_view tag(text.data() + i, close - i + 1);
                const bool sprite = tag.substr(0, 7) == "<sprite";
                units.push_back({i, close - i + 1, sprite, tag.substr(0, 2) == "</"});
                i = close + 1;
                continue;
            }
        }
        const std::size_t first = i;
        Utf8::Next(text, i);
        units.push_back({first, i - first, true, false});
    }
    return units;
}

std::size_t TextTween::Cut(const std::vector<Unit>& units, std::size_t n, std::size_t textSize)
{
    // Zero characters cut before any leading tags too, so the old text stays whole at the start.
    if (n == 0) return 0;
    std::size_t seen = 0;
    std::size_t i = 0;
    for (; i < units.size() && seen < n; ++i)
        seen += units[i].visible ? 1 : 0;
    if (seen < n || i == units.size()) return textSize;
    // In "<b>Hi</b>" n = 1 gives offset 4, just before the i, while n = 2 takes in the closing tag
    // and gives 9, the whole text.
    while (i < units.size() && units[i].closingTag)
        ++i;
    if (i == units.size()) return textSize;
    return units[i].begin;
}

std::size_t TextTween::CountCharacters(const std::string& text, bool richText)
{
    std::size_t n = 0;
    for (const Unit& unit : Split(text, richText))
        n += unit.visible ? 1 : 0;
    return n;
}

std::string TextTween::Compose(const std::string& start, const std::string& end, std::size_t shown,
                               bool richText)
{
    // "Hello" to "Bye" with 2 shown gives "By" + "llo"; with 4 shown the new text is used up and
    // the result is "Byeo".
    const std::size_t endCut = Cut(Split(end, richText), shown, end.size());
    const std::size_t startCut = Cut(Split(start, richText), shown, start.size());
    return end.substr(0, endCut) + start.substr(startCut);
}

std::string TextTween::Scrambled(std::size_t count) const
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += m_ScrambleChars[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(m_ScrambleChars.size())))];
    return out;
}

std::string TextTween::Read() const
{
    // Without a getter or a live target the known start text stands in, so reading changes
    // nothing.
    return (m_Getter && TargetAlive()) ? m_Getter() : m_Start;
}

void TextTween::Startup()
{
    // A start set by From, ChangeStartValue or a snap must survive; reading here would replace it
    // with whatever is on display.
    if (!m_StartKnown)
    {
        m_Start = Read();
        m_StartKnown = true;
    }
}

void TextTween::Render(int loopIndex, double loopTime, bool, bool)
{
    if (!m_Setter || !TargetAlive()) return;
    // A curve may leave 0..1; a negative count cast to size_t would become huge and show the whole
    // new text.
    const float fraction = std::clamp(EasedFraction(loopIndex, loopTime), 0.0f, 1.0f);
    const std::size_t endCount = CountCharacters(m_End, m_RichText);
    if (m_Scramble == ScrambleMode::None)
    {
        // The longer text sets the pace, so leftover old characters go too: lengths 5 and 3 at
        // fraction 0.5 round 2.5 up to 3 shown.
        const std::size_t longest = std::max(CountCharacters(m_Start, m_RichText), endCount);
        const auto shown = static_cast<std::size_t>(std::lround(fraction * static_cast<float>(longest)));
        m_Setter(Compose(m_Start, m_End, shown, m_RichText));
        return;
    }
    // Scrambling ignores the old text: of 10 characters at fraction 0.25, 3 are shown and 7 are
    // random, drawn anew in each render.
    const auto shown = static_cast<std::size_t>(std::lround(fraction * static_cast<float>(endCount)));
    std::string text = m_End.substr(0, Cut(Split(m_End, m_RichText), shown, m_End.size()));
    m_Setter(text + Scrambled(endCount - std::min(shown, endCount)));
}

bool TextTween::SwapFrom(const char*)
{
    // m_Start takes the old end first; if Read then finds no live target it returns m_Start, so
    // m_End keeps its text.
    m_Start = m_End;
    m_End = Read();
    m_StartKnown = true;
    return true;
}

bool TextTween::AssignStart(const TweenValue& value, const char* place)
{
    const std::string* text = std::get_if<std::string>(&value);
    if (text == nullptr)
    {
        Log::Error(std::string("TextTween::") + place + ": a text tween takes text, not a " +
                   TweenValues::KindName(value));
        return false;
    }
    m_Start = *text;
    m_StartKnown = true;
    return true;
}

bool TextTween::AssignEnd(const TweenValue& value, const char* place)
{
    const std::string* text = std::get_if<std::string>(&value);
    if (text == nullptr)
    {
        Log::Error(std::string("TextTween::") + place + ": a text tween takes text, not a " +
                   TweenValues::KindName(value));
        return false;
    }
    m_End = *text;
    return true;
}

bool TextTween::SnapStart(const char*)
{
    // The text now on display becomes the start, so ChangeEndValue types on from it.
    m_Start = Read();
    m_StartKnown = true;
    return true;
}

} // namespace engine
