/*
 * Reads, computes and compares content digests as hexadecimal text. Parse brings catalog text into
 * one lower-case form, so Matches can compare plain strings.
 */
#include "engine/content/ContentHash.h"

#include "engine/net/Crypto.h"

#include <cctype>

namespace engine
{

std::optional<ContentHash> ContentHash::Parse(Kind kind, std::string_view text)
{
    const std::size_t digits = kind == Kind::Sha256 ? 64 : 32;
    if (text.size() != digits) return std::nullopt;
    std::string hex;
    hex.reserve(digits);
    for (const char c : text)
    {
        // The cast matters: passing a negative char to the cctype functions is undefined
        // behaviour.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        hex.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return ContentHash(kind, std::move(hex));
}

ContentHash ContentHash::Of(Kind kind, ByteView bytes)
{
    // A digest the library could not compute comes back empty and so matches no catalog's.
    return ContentHash(kind, kind == Kind::Sha256 ? Crypto::Sha256Hex(bytes) : Crypto::Md5Hex(bytes));
}

bool ContentHash::Matches(ByteView bytes) const
{
    // Without the emptiness test, two digests that both failed to compute would compare equal.
    return !m_Hex.empty() && Of(m_Kind, bytes).m_Hex == m_Hex;
}

} // namespace engine
