#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct TemplateNode;
}

class ContentTables;
class LoadedAssets;
class ValidationReport;

// One language on every screen: the language table's rows hold each language in its own script
// (no simplified characters in the traditional Chinese column, no column that is another
// language's text copied), and the view templates show fixed captions through text ids of that
// table rather than literal text.
class TextChecker
{
public:
    struct LanguageRow
    {
        std::int32_t id = 0;
        std::string CN, TW, EN, KR;
    };

    static void Check(const ContentTables& tables, const LoadedAssets& assets, ValidationReport& report);

    // The rows of the language table (file: for the messages).
    static void CheckLanguageRows(const std::vector<LanguageRow>& rows, const std::string& file,
                                  ValidationReport& report);
    // The texts of one template: a text id the language table lacks, a literal caption.
    static void CheckTemplate(const engine::TemplateNode& root, const std::string& file,
                              const std::set<std::int32_t>& textIds, ValidationReport& report);

    // Words of some language: two Latin letters in a row, or a Chinese or Korean character.
    // Markup tags and placeholders do not count; a lone letter or digit is a symbol.
    static bool HasWords(std::string_view text);
    // A character written only in simplified Chinese.
    static bool IsSimplifiedOnly(char32_t character);
};
