/*
 * Enciphers and deciphers whole content bundles in memory with one AES key. The key text is fixed
 * at construction but checked only when the first bundle is processed; GetAlgorithm then keeps the
 * key bytes for all later calls. Encode and Decode are the interface's entry points and pass
 * through the two stream methods.
 */
#include "core/assets/VeskoStreamProcessor.h"

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "engine/net/Crypto.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <utility>

std::string VeskoStreamProcessor::KeyFromSettings(engine::StoredSettings& settings)
{
    std::string stored = settings.GetString(KeySettingKey);
    // An empty setting counts as not set, so the default serves without a log line.
    if (stored.empty()) return std::string(DefaultKeyText);
    if (IsUsableKey(stored)) return stored;
    engine::Log::Error("VeskoStreamProcessor: the stored key (setting " + engine::QuotedText(KeySettingKey) +
                       ") is not 16 ASCII characters; the built-in key serves");
    return std::string(DefaultKeyText);
}

bool VeskoStreamProcessor::IsUsableKey(std::string_view keyText)
{
    // The size is counted in bytes, so 16 letters with an accented one in UTF-8 make 17 and are
    // refused. Control characters such as tabs are refused too.
    return keyText.size() == engine::Crypto::Aes128KeySize &&
           std::all_of(keyText.begin(), keyText.end(),
                       [](char c)
                       {
                           const auto byte = static_cast<unsigned char>(c);
                           return byte >= 0x20 && byte < 0x7f;
                       });
}

VeskoStreamProcessor::VeskoStreamProcessor(std::string keyText) : m_KeyText(std::move(keyText)) {}

const VeskoStreamProcessor::Algorithm* VeskoStreamProcessor::GetAlgorithm()
{
    // The check runs once even when several threads arrive together. An unusable key also uses up
    // that one run, so it is logged a single time and every later call just gets nullptr.
    std::call_once(m_MakeOnce,
                   [this]
                   {
                       if (!IsUsableKey(m_KeyText))
                       {
                           engine::Log::Error(
                               "VeskoStreamProcessor: the key text must be 16 ASCII characters, got " +
                               std::to_string(m_KeyText.size()) +
                               " bytes; bundles cannot be read or written");
                           return;
                       }
                       m_algorithm = Algorithm{engine::Crypto::ToBytes(m_KeyText)};
                   });
    return m_algorithm ? &*m_algorithm : nullptr;
}

std::optional<engine::Bytes> VeskoStreamProcessor::CreateWriteStream(engine::ByteView input,
                                                                     std::string_view /*id*/)
{
    const Algorithm* algorithm = GetAlgorithm();
    if (algorithm == nullptr) return std::nullopt;
    // 20 bytes of input become 32, the last 12 of the padded text being zeros. The id plays no
    // part, so equal content gives equal output.
    return engine::Crypto::AesEcbEncryptZeroPad(algorithm->key, input);
}

std::optional<engine::Bytes> VeskoStreamProcessor::CreateReadStream(engine::ByteView input,
                                                                    std::string_view /*id*/)
{
    const Algorithm* algorithm = GetAlgorithm();
    if (algorithm == nullptr) return std::nullopt;
    // Those 32 bytes come back as 32, so the reader of a bundle must accept the trailing zeros.
    return engine::Crypto::AesEcbDecryptZeroPad(algorithm->key, input);
}

std::optional<engine::Bytes> VeskoStreamProcessor::Encode(engine::ByteView plain, std::string_view id)
{
    return CreateWriteStream(plain, id);
}

std::optional<engine::Bytes> VeskoStreamProcessor::Decode(engine::ByteView stored, std::string_view id)
{
    return CreateReadStream(stored, id);
}
