#pragma once

#include <string>

namespace LumoFrameWork
{

// The save backend's cipher: AES-128-CBC with ISO 10126 padding, the key text's UTF-8 bytes as
// both key and initialisation vector (the backend's protocol), Base64 text with "=" padding.
class AES
{
public:
    // The Base64 text of the cipher text; empty (logged) when the key is not 16 bytes.
    static std::string AESEncrypt(const std::string& plainText, const std::string& key);
    // The plain text; empty when the input is not Base64, not whole blocks, or badly padded.
    static std::string AESDecrypt(const std::string& encryptStr, const std::string& key);
};

} // namespace LumoFrameWork
