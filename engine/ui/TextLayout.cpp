/*
 * Lays rich text out in stages: elements become glyphs, glyphs are split into index ranges, the
 * ranges are measured as lines, and the lines are aligned and their characters placed. The order
 * is fixed, because placing needs the line widths and total height that measuring leaves in the
 * result. Glyphs and result characters correspond one to one, so a line's firstCharacter indexes
 * both. Y grows upwards, so lines start at the top and step down.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace engine
{
namespace
{

// Returns a reference to the one shared pointer so that the setter can assign through it; null
// means no measurer is installed.
const ITextMeasurer*& MeasurerSlot()
{
    static const ITextMeasurer* measurer = nullptr;
    return measurer;
}

struct Glyph
{
    char32_t codepoint;
    int element;
    bool isSprite;
    bool isBreak;
    bool bold;
    float size;
    float advance;
};

bool IsSpace(char32_t c)
{
    // 0x3000 is the ideographic space. The no-break space is not listed, so it counts as a visible
    // character here.
    return c == ' ' || c == '\t' || c == 0x3000;
}

// A line of glyphs, [first, end); a break glyph ends its line and belongs to it.
struct Span
{
    std::size_t first;
    std::size_t end;
};

// Each element as glyphs: its text's code points, an inline sprite, or a line break.
std::vector<Glyph> MakeGlyphs(const std::vector<RichTextElement>& elements,
                              const TextLayoutSettings& settings, const ITextMeasurer& measure)
{
    std::vector<Glyph> glyphs;
    for (std::size_t e = 0; e < elements.size(); ++e)
    {
        const RichTextElement& element = elements[e];
        const int index = static_cast<int>(e);
        switch (element.kind)
        {
        case RichTextElement::Kind::Text:
            for (char32_t c : Utf8::Decode(element.text))
                glyphs.push_back({c, index, false, false, element.bold, element.size,
                                  measure.Advance(c, element.size, settings.font, element.bold)});
            break;
        case RichTextElement::Kind::Sprite:
            // An inline sprite is as wide as its size and stands in the text as a single
            // character.
            glyphs.push_back({0xFFFC, index, true, false, false, element.size, element.size});
            break;
        case RichTextElement::Kind::LineBreak:
            // A break has no width but still takes an index, which keeps glyphs and characters
            // aligned.
            glyphs.push_back({'\n', index, false, true, false, element.size, 0.0f});
            break;
        }
    }
    return glyphs;
}

// Breaks the glyphs into lines: at break glyphs and, when wrapping, where the next glyph would
// pass the rectangle's width.
std::vector<Span> BreakLines(const std::vector<Glyph>& glyphs, const TextLayoutSettings& settings)
{
    std::vector<Span> spans;
    const float limit = settings.rect.width;
    // Without a positive width nothing wraps; otherwise nearly every glyph would land on a line of
    // its own.
    const bool wrap = settings.wrap && limit > 0.0f;
    std::size_t start = 0;
    std::size_t lastBreak = 0; // a new line may start here (0: none yet in this line)
    float width = 0.0f;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        const Glyph& glyph = glyphs[i];
        if (glyph.isBreak)
        {
            spans.push_back({start, i + 1});
            start = i + 1;
            lastBreak = start;
            width = 0.0f;
            continue;
        }
        // i > start keeps at least one glyph on each wrapped line, even one wider than the limit.
        // Spaces never trigger a wrap: they hang past the edge, and MeasureLines leaves them out
        // of the width.
        if (wrap && i > start && !IsSpace(glyph.codepoint) && width + glyph.advance > limit)
        {
            // Cuts at the last allowed break, or in mid-word when the line has none. With glyphs
            // 10 wide and a limit of 50, "abc defg" overflows at "e", and the cut goes before "d".
            const std::size_t cut = lastBreak > start ? lastBreak : i;
            spans.push_back({start, cut});
            start = cut;
            lastBreak = start;
            width = 0.0f;
            // Glyphs between the cut and i have already been passed, so their advances are added
            // to the new line here; in that example "d" gives 10 before "e" is added.
            for (std::size_t k = start; k < i; ++k)
                width += glyphs[k].advance;
        }
        width += glyph.advance;
        // A line may break after a space or a wide character, and also just before a wide one, so
        // wide text needs no spaces to wrap.
        if (IsSpace(glyph.codepoint) || Utf8::IsWide(glyph.codepoint))
            lastBreak = i + 1;
        else if (i + 1 < glyphs.size() && Utf8::IsWide(glyphs[i + 1].codepoint))
            lastBreak = i + 1;
    }
    // Closes the last line. Empty text still gets one empty line, and a trailing break adds one:
    // "a\n" gives [0, 2) and [2, 2). Testing spans.empty() first keeps back() from being called on
    // an empty vector.
    if (start < glyphs.size() || spans.empty() || glyphs.back().isBreak)
        spans.push_back({start, glyphs.size()});
    return spans;
}

// Sizes each line (ascent, descent, height, width without trailing spaces) into result.lines,
// and the whole text into result.width and result.height.
void MeasureLines(const std::vector<Glyph>& glyphs, const std::vector<Span>& spans, float baseSize,
                  const TextLayoutSettings& settings, const ITextMeasurer& measure, TextLayoutResult& result)
{
    float total = 0.0f;
    for (const Span& span : spans)
    {
        TextLine line;
        line.firstCharacter = static_cast<int>(span.first);
        line.characterCount = static_cast<int>(span.end - span.first);
        float lineHeight = 0.0f;
        float sized = 0.0f;
        float contentWidth = 0.0f;
        float running = 0.0f;
        for (std::size_t k = span.first; k < span.end; ++k)
        {
            const Glyph& glyph = glyphs[k];
            const float size = glyph.size > 0.0f ? glyph.size : baseSize;
            if (size > sized) sized = size;
            // A sprite stands on the descent line, not the baseline, so only size minus descent
            // rises above the baseline: 16 for size 20 with a descent of 4.
            line.ascent = std::max(line.ascent, glyph.isSprite ? size - measure.Descent(size, settings.font)
                                                               : measure.Ascent(size, settings.font));
            line.descent = std::max(line.descent, measure.Descent(size, settings.font));
            lineHeight = std::max(lineHeight, measure.LineHeight(size, settings.font));
            running += glyph.advance;
            // Stops growing at the last visible glyph, so inner spaces count and trailing ones do
            // not.
            if (!IsSpace(glyph.codepoint) && !glyph.isBreak) contentWidth = running;
        }
        // An empty line has no glyphs to measure, so it takes its height from the base size.
        if (span.first == span.end)
        {
            line.ascent = measure.Ascent(baseSize, settings.font);
            line.descent = measure.Descent(baseSize, settings.font);
            lineHeight = measure.LineHeight(baseSize, settings.font);
        }
        line.width = contentWidth;
        line.height = lineHeight * settings.lineSpacing;
        total += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
    }
    result.height = total;
}

// Aligns the measured lines in the rectangle and places their characters into result.characters.
void PlaceLines(const std::vector<Glyph>& glyphs, float baseSize, const TextLayoutSettings& settings,
                const ITextMeasurer& measure, TextLayoutResult& result)
{
    const engine::Rect& rect = settings.rect;
    const float total = result.height;
    // Relies on the nine alignments being numbered row by row: 5 gives row 1 and column 2, which
    // is middle right.
    const int row = static_cast<int>(settings.alignment) / 3;
    const int column = static_cast<int>(settings.alignment) % 3;
    float top = rect.YMax();
    if (row == 1)
        top = rect.y + rect.height * 0.5f + total * 0.5f;
    else if (row == 2)
        top = rect.y + total;
    for (std::size_t l = 0; l < result.lines.size(); ++l)
    {
        TextLine& line = result.lines[l];
        // Height left over beyond ascent and descent is split evenly above and below. With height
        // 24, ascent 16 and descent 4, the baseline lies 2 + 16 = 18 under the top.
        line.baseline = top - line.ascent - (line.height - line.ascent - line.descent) * 0.5f;
        top -= line.height;
        line.left = rect.x;
        if (column == 1)
            line.left = rect.x + (rect.width - line.width) * 0.5f;
        else if (column == 2)
            line.left = rect.XMax() - line.width;
        float x = line.left;
        for (int k = 0; k < line.characterCount; ++k)
        {
            const Glyph& glyph = glyphs[static_cast<std::size_t>(line.firstCharacter + k)];
            const float size = glyph.size > 0.0f ? glyph.size : baseSize;
            TextCharacter character;
            character.codepoint = glyph.codepoint;
            character.element = glyph.element;
            character.line = static_cast<int>(l);
            character.isSprite = glyph.isSprite;
            character.isVisible = !glyph.isBreak && !IsSpace(glyph.codepoint);
            character.size = size;
            character.advance = glyph.advance;
            character.origin = {x, line.baseline};
            const float descent = measure.Descent(size, settings.font);
            character.bottomLeft = {x, line.baseline - descent};
            character.topRight =
                glyph.isSprite
                    ? Vector2{x + glyph.advance, line.baseline - descent + size}
                    : Vector2{x + glyph.advance, line.baseline + measure.Ascent(size, settings.font)};
            // Spaces and breaks are stored too, marked invisible; dropping them would shift the
            // indices the lines refer to.
            result.characters.push_back(character);
            x += glyph.advance;
        }
    }
}

} // namespace

const ITextMeasurer& TextLayout::Measurer()
{
    static const ApproximateTextMeasurer approximate;
    // Read on each call, so a newly installed measurer takes effect from the next Build.
    const ITextMeasurer* installed = MeasurerSlot();
    return installed != nullptr ? *installed : approximate;
}

void TextLayout::SetMeasurer(const ITextMeasurer* measurer)
{
    MeasurerSlot() = measurer;
}

TextLayoutResult TextLayout::Build(std::vector<RichTextElement> elements, const TextLayoutSettings& settings)
{
    const ITextMeasurer& measure = Measurer();
    TextLayoutResult result;
    result.elements = std::move(elements);
    const std::vector<Glyph> glyphs = MakeGlyphs(result.elements, settings, measure);
    const std::vector<Span> spans = BreakLines(glyphs, settings);
    // The first element's size serves empty lines and glyphs whose own size is not positive.
    const float baseSize = result.elements.empty() ? 0.0f : result.elements.front().size;
    MeasureLines(glyphs, spans, baseSize, settings, measure, result);
    PlaceLines(glyphs, baseSize, settings, measure, result);
    return result;
}

} // namespace engine
