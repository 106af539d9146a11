/*
 * Orders UTF-8 texts with ICU collators, falling back to byte order when ICU cannot open or use
 * one. Both public calls fetch the locale's collator from a locked, process-wide cache and then
 * compare without the lock. Failures are logged and never reach the caller, who still gets an
 * ordering.
 */
#include "engine/net/Collation.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include <unicode/ucol.h>

namespace engine
{
namespace
{

struct CollatorCloser
{
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// ICU allows one collator to compare from several threads at once; only the cache needs the lock.
// A locale ICU cannot open is remembered as null so its error is logged once.
const UCollator* CollatorFor(std::string_view locale)
{
    static std::mutex mutex;
    // Entries are never erased, so a returned pointer stays valid after the lock is released. The
    // transparent std::less lets find take a string_view without building a string.
    static std::map<std::string, std::unique_ptr<UCollator, CollatorCloser>, std::less<>> cache;

    // Held across ucol_open too, so two threads asking for a new locale cannot both open it.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(locale);
    if (found != cache.end()) return found->second.get();

    const std::string name(locale);
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.c_str(), &status);
    // ICU warnings, such as falling back to a default locale, do not count as failures here, so
    // that collator is kept.
    if (U_FAILURE(status))
    {
        Log::Error("Collation: cannot open the collator of locale '" + name + "' (" + u_errorName(status) +
                   "), comparing by bytes");
        if (collator != nullptr) ucol_close(collator);
        collator = nullptr;
    }
    cache.emplace(name, collator);
    return collator;
}

// Bytes compare as unsigned, which for valid UTF-8 is code point order; the result is brought to
// -1, 0 or 1 like the ICU path.
int CompareBytes(std::string_view a, std::string_view b)
{
    const int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CompareWith(const UCollator* collator, std::string_view a, std::string_view b)
{
    if (collator == nullptr) return CompareBytes(a, b);
    constexpr std::size_t kIcuMaxLength = 0x7fffffff; // ICU lengths are int32
    if (a.size() > kIcuMaxLength || b.size() > kIcuMaxLength)
    {
        Log::Error("Collation.Compare: text too long for the collator, comparing by bytes");
        return CompareBytes(a, b);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()),
                                                     b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status))
    {
        Log::Error(std::string("Collation.Compare: cannot compare (") + u_errorName(status) +
                   "), comparing by bytes");
        return CompareBytes(a, b);
    }
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

} // namespace

int Collation::Compare(std::string_view a, std::string_view b, std::string_view locale)
{
    return CompareWith(CollatorFor(locale), a, b);
}

void Collation::Sort(std::vector<std::string>& texts, std::string_view locale)
{
    // Looked up once, so a sort takes the lock once rather than per comparison. Texts the collator
    // finds equal keep their order.
    const UCollator* collator = CollatorFor(locale);
    std::stable_sort(texts.begin(), texts.end(),
                     [collator](const std::string& a, const std::string& b)
                     { return CompareWith(collator, a, b) < 0; });
}

} // namespace engine
