/*
 * Looks up texts through one installed source and fills numbered placeholders in them. The source
 * pointer is shared by the whole process and not owned, so it must be removed with
 * SetSource(nullptr) before its object dies.
 */
#include "core/LocalizationExtensions.h"

#include "core/ILocalizedTextSource.h"
#include "engine/core/Log.h"

namespace
{

const ILocalizedTextSource* s_Source = nullptr;
bool s_LoggedMissingSource = false;

} // namespace

std::string LocalizationExtensions::GetLocalizedString(std::int32_t id)
{
    if (s_Source == nullptr)
    {
        if (!s_LoggedMissingSource)
        {
            // Remembered so that repeated lookups without a source log one error, not one per
            // call.
            s_LoggedMissingSource = true;
            engine::Log::Error(
                "LocalizationExtensions.GetLocalizedString: no language source installed, id " +
                std::to_string(id));
        }
        return {};
    }
    return s_Source->GetLocalizedString(id);
}

void LocalizationExtensions::SetSource(const ILocalizedTextSource* source)
{
    s_Source = source;
    s_LoggedMissingSource = false;
}

const ILocalizedTextSource* LocalizationExtensions::Source()
{
    return s_Source;
}

std::string LocalizationExtensions::FillPlaceholders(std::string_view text,
                                                     std::initializer_list<std::string_view> values)
{
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '{')
        {
            // A placeholder is "{" digits "}" with an index that has a value.
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Stops after nine digits, which keeps index below 1000000000 and clear of overflow.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i <= 9)
                index = index * 10 + static_cast<std::size_t>(text[j++] - '0');
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < values.size())
            {
                // An inserted value is not scanned again: a "{0}" inside it stays literal.
                result.append(values.begin()[index]);
                i = j + 1;
                continue;
            }
        }
        // Copies one character and resumes after it, so "{{0}" with the value "7" gives "{7".
        result += text[i++];
    }
    return result;
}
