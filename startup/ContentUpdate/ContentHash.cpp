/*
 * Holds a digest as lowercase hex text together with its kind, and checks bytes against it. Parse
 * accepts text of the exact length for the kind; Matches hashes the bytes the same way and
 * compares the two texts.
 */
#include "startup/ContentUpdate/ContentHash.h"

#include "engine/core/Log.h"
#include "engine/net/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <memory>

std::optional<ContentHash> ContentHash::Parse(Kind kind, std::string_view text)
{
    // Two digits a byte: SHA-256 has 32 bytes, MD5 16.
    const std::size_t digits = kind == Kind::Sha256 ? 64 : 32;
    if (text.size() != digits) return std::nullopt;
    std::string hex;
    hex.reserve(digits);
    for (const char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Matches compares text, and Sha256Hex writes lowercase, so "AB" must become "ab".
        hex.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return ContentHash(kind, std::move(hex));
}

std::string ContentHash::Sha256Hex(engine::ByteView bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.Data(), bytes.Size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1)
    {
        // An empty digest matches no catalog hash, so the content is refused.
        engine::Log::Error("ContentHash: SHA-256 could not be computed");
        return {};
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first: the byte 0x3F becomes "3f".
        hex.push_back(Digits[digest[i] >> 4]);
        hex.push_back(Digits[digest[i] & 0x0F]);
    }
    return hex;
}

ContentHash ContentHash::Of(Kind kind, engine::ByteView bytes)
{
    return ContentHash(kind, kind == Kind::Sha256 ? Sha256Hex(bytes) : engine::Crypto::Md5Hex(bytes));
}

bool ContentHash::Matches(engine::ByteView bytes) const
{
    // Without the empty check, a hash with no digits would equal the empty text of a failed
    // digest.
    return !m_Hex.empty() && Of(m_Kind, bytes).m_Hex == m_Hex;
}
