/*
 * Lays out rich text inside a rectangle and turns the result into one draw item made of runs.
 * Changing the text, font, size, alignment, spacing or wrapping drops the cached layouts through
 * MarkLayoutDirty, and nothing is laid out again until something asks. Measuring, character lookup
 * and drawing all go through Layout, which rebuilds only the cache that is out of date.
 * AppendDrawItems then groups the laid-out characters into text and sprite runs and converts them
 * from local units to screen units.
 */
#include "engine/ui/UIText.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/graphics/FontAsset.h"
#include "engine/graphics/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{

// Returned by reference so that SetDefaultSpriteAsset can assign through it; it holds nullptr
// until then.
std::shared_ptr<const SpriteAtlas>& DefaultSheet()
{
    static std::shared_ptr<const SpriteAtlas> sheet;
    return sheet;
}

} // namespace

void UIText::SetText(std::string text)
{
    if (m_Text == text) return;
    m_Text = std::move(text);
    MarkLayoutDirty();
}

bool UIText::SetFont(const std::string& address)
{
    if (address.empty())
    {
        m_FontAddress.clear();
        SetFontAsset(nullptr);
        return true;
    }
    if (!ContentSystem::IsInitialized() || !ContentSystem::Exists(address))
    {
        Log::Error("UIText::SetFont: no font at address '" + address + "' ('" + DebugName() + "')");
        return false;
    }
    const auto handle = ContentSystem::LoadSync<FontAsset>(address);
    std::shared_ptr<const FontAsset> font = handle.Result();
    // `font` holds its own share of the asset by now, so it outlives the handle.
    handle.Release();
    if (!font)
    {
        Log::Error("UIText::SetFont: '" + address + "' did not load as a font ('" + DebugName() + "')");
        return false;
    }
    // Stored before SetFontAsset, which fills in the font's own address only when this one is
    // empty. The address asked for is therefore the one kept.
    m_FontAddress = address;
    SetFontAsset(std::move(font));
    return true;
}

void UIText::SetFontAsset(std::shared_ptr<const FontAsset> font)
{
    if (m_Font == font) return;
    m_Font = std::move(font);
    if (m_Font && m_FontAddress.empty()) m_FontAddress = m_Font->Address();
    MarkLayoutDirty();
}

void UIText::SetFontSize(float size)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative sizes.
    if (!(size > 0.0f) || !std::isfinite(size))
    {
        Log::Error("UIText::SetFontSize: " + std::to_string(size) + " is not a positive size ('" +
                   DebugName() + "')");
        return;
    }
    if (m_FontSize == size) return;
    m_FontSize = size;
    MarkLayoutDirty();
}

void UIText::SetAlignment(TextAnchor alignment)
{
    if (m_Alignment == alignment) return;
    m_Alignment = alignment;
    MarkLayoutDirty();
}

void UIText::SetRichText(bool value)
{
    if (m_RichText == value) return;
    m_RichText = value;
    MarkLayoutDirty();
}

void UIText::SetWordWrapping(bool value)
{
    if (m_Wrap == value) return;
    m_Wrap = value;
    MarkLayoutDirty();
}

void UIText::SetLineSpacing(float value)
{
    if (!(value > 0.0f) || !std::isfinite(value))
    {
        Log::Error("UIText::SetLineSpacing: " + std::to_string(value) + " is not a positive spacing ('" +
                   DebugName() + "')");
        return;
    }
    if (m_LineSpacing == value) return;
    m_LineSpacing = value;
    MarkLayoutDirty();
}

void UIText::SetSpriteAsset(std::shared_ptr<const SpriteAtlas> sheet)
{
    m_SpriteSheet = std::move(sheet);
    MarkLayoutDirty();
}

void UIText::SetDefaultSpriteAsset(std::shared_ptr<const SpriteAtlas> sheet)
{
    DefaultSheet() = std::move(sheet);
    // Texts without a sheet of their own draw from this one and are not tracked, so every graphic
    // is told to redraw. Cached layouts stay, because Layout passes no sheet to TextLayout.
    Graphic::InvalidateAllDrawItems();
}

const std::shared_ptr<const SpriteAtlas>& UIText::DefaultSpriteAsset()
{
    return DefaultSheet();
}

const SpriteAtlas* UIText::SpriteSheet() const
{
    // Borrowed pointer, and nullptr when neither sheet is set; AppendDrawItems then skips sprites.
    return m_SpriteSheet ? m_SpriteSheet.get() : DefaultSheet().get();
}

void UIText::MarkLayoutDirty()
{
    m_LayoutValid = false;
    m_UnwrappedValid = false;
    SetVerticesDirty();
}

// `wrap` chooses the cache, not the line breaking: false gives the unwrapped layout and ignores
// `rect`, true gives the layout for `rect`, which breaks lines only if m_Wrap is on. The reference
// points into the cache, so a later rebuild changes what it shows.
const TextLayoutResult& UIText::Layout(const engine::Rect& rect, bool wrap) const
{
    TextLayoutSettings settings;
    settings.alignment = m_Alignment;
    settings.lineSpacing = m_LineSpacing;
    settings.font = m_Font.get();
    if (!wrap)
    {
        if (!m_UnwrappedValid)
        {
            settings.rect = {0.0f, 0.0f, 0.0f, 0.0f};
            settings.wrap = false;
            m_Unwrapped = TextLayout::Build(RichText::Parse(m_Text, m_RichText, m_FontSize), settings);
            m_UnwrappedValid = true;
        }
        return m_Unwrapped;
    }
    // Only one rectangle is remembered. Asking at 200x50 twice builds once; asking at 300x50 in
    // between replaces the cache and makes it build three times.
    if (!m_LayoutValid || !(rect == m_LayoutRect))
    {
        settings.rect = rect;
        settings.wrap = m_Wrap;
        m_Layout = TextLayout::Build(RichText::Parse(m_Text, m_RichText, m_FontSize), settings);
        m_LayoutRect = rect;
        m_LayoutValid = true;
    }
    return m_Layout;
}

void UIText::ForceMeshUpdate()
{
    m_LayoutValid = false;
    Layout(GetPixelAdjustedRect(), true);
}

const TextLayoutResult& UIText::GetTextInfo()
{
    return Layout(GetPixelAdjustedRect(), true);
}

int UIText::CharacterCount()
{
    return static_cast<int>(GetTextInfo().characters.size());
}

const TextCharacter* UIText::GetCharacterInfo(int index)
{
    const auto& characters = GetTextInfo().characters;
    // The pointer returned below is good only until the layout is next rebuilt.
    if (index < 0 || index >= static_cast<int>(characters.size())) return nullptr;
    return &characters[static_cast<std::size_t>(index)];
}

std::string UIText::ParsedText() const
{
    return m_RichText ? RichText::StripTags(m_Text) : m_Text;
}

float UIText::PreferredWidth() const
{
    return Layout({}, false).width;
}

float UIText::PreferredHeight() const
{
    // Measured at the rectangle's present size, so with wrapping on the width must be settled
    // before the height is asked for.
    return Layout(GetPixelAdjustedRect(), true).height;
}

void UIText::AppendDrawItems(DrawList& list, const GraphicDrawContext& context)
{
    const TextLayoutResult& layout = Layout(context.localRect, true);
    if (layout.characters.empty()) return;
    // Written in place over the kept item (DrawList::AddNew), so its buffers are reused.
    DrawItem& item = list.AddNew();
    FillItem(item, context);
    item.kind = DrawItemKind::Text;
    item.text = m_Text;
    item.fontAddress = m_FontAddress;
    if (m_Font) item.fontFile = m_Font->File();
    item.fontSize = m_FontSize * context.screenScale;
    item.alignment = m_Alignment;

    engine::Color multiply = RendererColor();
    multiply.a *= context.groupAlpha;
    const engine::Color base = Color();
    const SpriteAtlas* sheet = SpriteSheet();

    const auto& characters = layout.characters;
    std::size_t i = 0;
    while (i < characters.size())
    {
        const TextCharacter& first = characters[i];
        const RichTextElement& element = layout.elements[static_cast<std::size_t>(first.element)];
        if (first.isSprite)
        {
            // Advanced before the sprite lookup, so a sprite that is not found is skipped and the
            // loop still moves on.
            ++i;
            std::shared_ptr<Sprite> sprite;
            if (sheet != nullptr)
                sprite = element.spriteIndex >= 0 ? sheet->GetSpriteAt(element.spriteIndex)
                                                  : sheet->GetSprite(element.spriteName);
            if (!sprite) continue;
            DrawTextRun& run = item.runs.emplace_back();
            run.isSprite = true;
            run.spriteIndex = element.spriteIndex;
            run.spriteName = sprite->Name();
            if (const auto& texture = sprite->Texture(); texture && texture->HasFile())
                run.spriteTexture = texture->File();
            run.spriteUV = sprite->OuterUV();
            run.spritePlaceholder = sprite->PlaceholderColor();
            // A sprite keeps its own colours and takes only the fade from the text's colour.
            engine::Color tint = engine::Color::White();
            tint.a = base.a;
            run.color = tint * multiply;
            // A turn or flip can swap the two corners on screen, so the rectangle is rebuilt from
            // their minimum and maximum.
            const Vector3 a = context.toScreen.MultiplyPoint(first.bottomLeft);
            const Vector3 b = context.toScreen.MultiplyPoint(first.topRight);
            run.spriteRect = engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                  std::max(a.y, b.y));
            run.origin = context.toScreen.MultiplyPoint(first.origin).XY();
            run.width = first.advance * context.screenScale;
            run.fontSize = first.size * context.screenScale;
            continue;
        }
        // A run: characters of one element on one line (line breaks and leading spaces ride along).
        std::size_t end = i;
        DrawTextRun& run = item.runs.emplace_back();
        float width = 0.0f;
        // The first character meets all of these tests itself, so a run takes at least one
        // character and the outer loop advances.
        while (end < characters.size() && !characters[end].isSprite &&
               characters[end].element == first.element && characters[end].line == first.line)
        {
            if (characters[end].codepoint != '\n') Utf8::Append(run.text, characters[end].codepoint);
            width += characters[end].advance;
            ++end;
        }
        i = end;
        // A run holding nothing but line breaks has no text to draw.
        if (run.text.empty())
        {
            item.runs.pop_back();
            continue;
        }
        engine::Color color = base;
        if (element.hasColor)
        {
            // A colour tag replaces the text's colour but not its fade: tag alpha 0.8 over base
            // alpha 0.5 gives 0.4, before `multiply` adds the renderer colour and group alpha.
            color = element.color;
            color.a *= base.a;
        }
        run.color = color * multiply;
        run.fontSize = element.size * context.screenScale;
        run.width = width * context.screenScale;
        // A run is drawn upright: under a turned parent its middle, not its start, goes where the
        // turn puts it, so the text stays over its own rectangle.
        const Vector3 middle =
            context.toScreen.MultiplyPoint(Vector2(first.origin.x + width * 0.5f, first.origin.y));
        // With a run 100 units wide at scale 2, run.width is 200; a middle at x 300 then puts the
        // start at 200.
        run.origin = {middle.x - run.width * 0.5f, middle.y};
        run.bold = element.bold;
        run.italic = element.italic;
    }
    // Takes the item back when every run was skipped, so the list holds no empty text item.
    if (item.runs.empty()) list.DropLast();
}

} // namespace engine
