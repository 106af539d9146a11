/*
 * Keeps a file's bytes and, beside them, a text copy made once at construction.
 */
#include "engine/content/TextAsset.h"

namespace engine
{

TextAsset::TextAsset(Bytes bytes) : m_Bytes(std::move(bytes))
{
    std::size_t start = 0;
    // The size test runs first, so shorter input is never indexed.
    if (m_Bytes.size() >= 3 && m_Bytes[0] == 0xEF && m_Bytes[1] == 0xBB && m_Bytes[2] == 0xBF) start = 3;
    m_Text.assign(reinterpret_cast<const char*>(m_Bytes.data()) + start, m_Bytes.size() - start);
}

std::shared_ptr<Asset> TextAsset::Load(const AssetLoadContext& context)
{
    return std::make_shared<TextAsset>(context.bytes);
}

} // namespace engine
