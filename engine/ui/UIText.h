#pragma once

#include "engine/graphics/ImageTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine
{

class FontAsset;
class SpriteAtlas;

// A text in a rectangle: its content (UTF-8, rich-text tags when RichText is on), a font by
// address, a size, a colour and an alignment. Inline <sprite=N> tags draw the N-th sprite of
// the text's sprite sheet (or the default sheet). The layout is worked out on demand and
// gives every character's position, for tweens and guides that point at a word.
class UIText : public MaskableGraphic, public ILayoutElement
{
public:
    const std::string& Text() const { return m_Text; }
    void SetText(std::string text);

    const std::string& FontAddress() const { return m_FontAddress; }
    // Loads the font through the content system; false (logged) when it cannot, the previous
    // font is kept then.
    bool SetFont(const std::string& address);
    const std::shared_ptr<const FontAsset>& GetFontAsset() const { return m_Font; }
    void SetFontAsset(std::shared_ptr<const FontAsset> font);

    float FontSize() const { return m_FontSize; }
    // Positive sizes only (refused, logged, otherwise).
    void SetFontSize(float size);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    bool RichText() const { return m_RichText; }
    void SetRichText(bool value);
    bool WordWrapping() const { return m_Wrap; }
    void SetWordWrapping(bool value);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value);
    // The vertex-gradient switch some text styles carry; kept and reported to the backend.
    bool EnableVertexGradient() const { return m_VertexGradient; }
    void SetEnableVertexGradient(bool value) { m_VertexGradient = value; }

    // The sheet inline sprites come from; nullptr: the default sheet.
    const std::shared_ptr<const SpriteAtlas>& GetSpriteAsset() const { return m_SpriteSheet; }
    void SetSpriteAsset(std::shared_ptr<const SpriteAtlas> sheet);
    static void SetDefaultSpriteAsset(std::shared_ptr<const SpriteAtlas> sheet);
    static const std::shared_ptr<const SpriteAtlas>& DefaultSpriteAsset();

    // Brings the layout up to date now.
    void ForceMeshUpdate();
    const TextLayoutResult& GetTextInfo();
    // Characters as laid out (tags excluded; an inline sprite and a line break count as one).
    int CharacterCount();
    // nullptr when the index is out of range.
    const TextCharacter* GetCharacterInfo(int index);
    // The text as shown (tags removed).
    std::string ParsedText() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

    void AppendDrawItems(DrawList& list, const GraphicDrawContext& context) override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override { mesh.Clear(); }

private:
    void MarkLayoutDirty();
    const TextLayoutResult& Layout(const engine::Rect& rect, bool wrap) const;
    const SpriteAtlas* SpriteSheet() const;

    std::string m_Text;
    std::string m_FontAddress;
    std::shared_ptr<const FontAsset> m_Font;
    float m_FontSize = 36.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    bool m_Wrap = true;
    float m_LineSpacing = 1.0f;
    bool m_VertexGradient = false;
    std::shared_ptr<const SpriteAtlas> m_SpriteSheet;

    // Layout caches: one at the rectangle's size, one unwrapped (preferred width).
    mutable TextLayoutResult m_Layout;
    mutable engine::Rect m_LayoutRect;
    mutable bool m_LayoutValid = false;
    mutable TextLayoutResult m_Unwrapped;
    mutable bool m_UnwrappedValid = false;
};

} // namespace engine
