#pragma once

#include "engine/core/ByteView.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// The integrity check of downloaded content: the digest a catalog gives for a file (or a
// catalog), SHA-256 or MD5, as lower-case hexadecimal.
class ContentHash
{
public:
    enum class Kind
    {
        Sha256,
        Md5
    };

    ContentHash() = default;
    ContentHash(Kind kind, std::string hex) : m_Kind(kind), m_Hex(std::move(hex)) {}

    // A digest text of the kind ("3a7b…", 64 or 32 hexadecimal digits, either case); none when
    // it is not one.
    static std::optional<ContentHash> Parse(Kind kind, std::string_view text);
    static ContentHash Of(Kind kind, ByteView bytes);

    Kind GetKind() const { return m_Kind; }
    const std::string& Hex() const { return m_Hex; }
    const char* KindName() const { return m_Kind == Kind::Sha256 ? "sha256" : "md5"; }
    // False for an empty digest (one that could not be computed matches nothing).
    bool Matches(ByteView bytes) const;

    friend bool operator==(const ContentHash& a, const ContentHash& b)
    {
        return a.m_Kind == b.m_Kind && a.m_Hex == b.m_Hex;
    }

private:
    Kind m_Kind = Kind::Sha256;
    std::string m_Hex;
};

} // namespace engine
