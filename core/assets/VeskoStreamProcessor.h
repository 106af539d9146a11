#pragma once

#include "engine/content/IStreamProcessor.h"
#include "engine/core/ByteView.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class StoredSettings;
}

// The cipher of the enciphered content bundles: AES-128-ECB, zero padding, the 16 ASCII bytes of
// a key text as key. The content tool enciphers with the same key. Deciphering removes nothing,
// so a deciphered bundle may end in up to 15 zero bytes more than was enciphered.
//
// The key text is a setting: the stored setting KeySettingKey when it holds a usable key, else
// DefaultKeyText (KeyFromSettings reads it at start-up).
class VeskoStreamProcessor final : public engine::IStreamProcessor
{
public:
    static constexpr std::string_view DefaultKeyText = "Qm7vWx2rYb9KzLpN";
    static constexpr std::string_view KeySettingKey = "VeskoStreamProcessor.key";

    // The stored key text when set and usable (16 ASCII characters), else the default; a stored
    // value that is not usable is logged and the default serves.
    static std::string KeyFromSettings(engine::StoredSettings& settings);
    static bool IsUsableKey(std::string_view keyText);

    explicit VeskoStreamProcessor(std::string keyText = std::string(DefaultKeyText));

    // The enciphered form of what is to be written (the last block completed with zeros).
    std::optional<engine::Bytes> CreateWriteStream(engine::ByteView input, std::string_view id);
    // The deciphered form of a stored bundle; nullopt (logged) when it is not whole blocks.
    std::optional<engine::Bytes> CreateReadStream(engine::ByteView input, std::string_view id);

    std::optional<engine::Bytes> Encode(engine::ByteView plain, std::string_view id) override;
    std::optional<engine::Bytes> Decode(engine::ByteView stored, std::string_view id) override;

private:
    // The cipher: its key bytes. ECB needs no initialisation vector.
    struct Algorithm
    {
        engine::Bytes key;
    };

    // Made on first use and shared by every later call; nullptr (logged) for an unusable key.
    const Algorithm* GetAlgorithm();

    std::string m_KeyText;
    std::optional<Algorithm> m_algorithm;
    std::once_flag m_MakeOnce;
};
