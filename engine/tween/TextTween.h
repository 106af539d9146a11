#pragma once

#include "engine/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

// How the characters of a text tween that are not revealed yet are shown.
enum class ScrambleMode
{
    None,      // the old text shows through until overwritten
    All,       // random letters and digits
    Uppercase, // random A-Z
    Lowercase, // random a-z
    Numerals,  // random 0-9
    Custom,    // random characters of the given set
};

// Types a text over the current one. A cursor moves from the first character to the end of the
// longer of the two texts; before it stand the new text's characters, after it the old text's
// (or, scrambling, random characters up to the new text's length). At the end the text is
// exactly the new one; a tween to the text already shown never changes it. Characters are
// UTF-8 code points; with rich text a tag counts as nothing and is written whole (an inline
// <sprite...> tag counts as one character), and closing tags come with the character before.
class TextTween final : public Tween
{
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(std::string)>;

    TextTween(Getter getter, Setter setter, std::string end, float duration, bool richText = false,
              ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});

    const std::string& StartText() const { return m_Start; }
    const std::string& EndText() const { return m_End; }
    std::string_view KindName() const override { return "TextTween"; }

    // The text shown with `shown` characters typed (no scrambling).
    static std::string Compose(const std::string& start, const std::string& end, std::size_t shown,
                               bool richText);
    // Characters of a text as the tween counts them.
    static std::size_t CountCharacters(const std::string& text, bool richText);

protected:
    void Startup() override;
    void Render(int loopIndex, double loopTime, bool callbacks, bool jump) override;
    bool SwapFrom(const char* place) override;
    bool AssignStart(const TweenValue& value, const char* place) override;
    bool AssignEnd(const TweenValue& value, const char* place) override;
    bool SnapStart(const char* place) override;

private:
    struct Unit
    {
        std::size_t begin;
        std::size_t length;
        bool visible;
        bool closingTag;
    };
    static std::vector<Unit> Split(const std::string& text, bool richText);
    // Byte offset after the n-th character, the closing tags behind it included; the whole text
    // when it has n characters or fewer.
    static std::size_t Cut(const std::vector<Unit>& units, std::size_t n, std::size_t textSize);
    std::string Scrambled(std::size_t count) const;
    std::string Read() const;

    Getter m_Getter;
    Setter m_Setter;
    std::string m_Start;
    std::string m_End;
    bool m_StartKnown = false;
    bool m_RichText;
    ScrambleMode m_Scramble;
    std::vector<std::string> m_ScrambleChars; // code points to draw from
};

} // namespace engine
