/*
 * Turns save text into Base64 cipher text and back, keeping no state between calls; a failed step
 * in either direction ends in an empty string.
 */
#include "core/save/AES.h"

#include "engine/core/Log.h"
#include "engine/net/Crypto.h"

namespace LumoFrameWork
{

std::string AES::AESEncrypt(const std::string& plainText, const std::string& key)
{
    // The size counts bytes, not characters: 16 characters with one two-byte UTF-8 letter among
    // them count 17 and are refused.
    if (key.size() != engine::Crypto::Aes128KeySize)
    {
        engine::Log::Error("AES.AESEncrypt: the key text must be 16 bytes, got " +
                           std::to_string(key.size()));
        return {};
    }
    // Whole blocks are padded too: 16 bytes of text become 32 of cipher and 44 Base64 characters.
    const std::optional<engine::Bytes> cipher = engine::Crypto::AesCbcEncryptIso10126(key, key, plainText);
    if (!cipher) return {};
    return engine::Crypto::Base64Encode(*cipher);
}

std::string AES::AESDecrypt(const std::string& encryptStr, const std::string& key)
{
    if (key.size() != engine::Crypto::Aes128KeySize)
    {
        engine::Log::Error("AES.AESDecrypt: the key text must be 16 bytes, got " +
                           std::to_string(key.size()));
        return {};
    }
    const std::optional<engine::Bytes> cipher = engine::Crypto::Base64Decode(encryptStr);
    if (!cipher) return {};
    const std::optional<engine::Bytes> plain = engine::Crypto::AesCbcDecryptIso10126(key, key, *cipher);
    if (!plain) return {};
    return engine::Crypto::ToText(*plain);
}

} // namespace LumoFrameWork
