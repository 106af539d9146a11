#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

using Bytes = std::vector<std::uint8_t>;

// A read-only view of bytes that takes byte vectors and texts alike, so crypto calls can mix a
// text key with binary data without a conversion at every call site. Does not own the bytes.
class ByteView
{
public:
    ByteView() = default;
    ByteView(std::span<const std::uint8_t> bytes) : m_Data(bytes.data()), m_Size(bytes.size()) {}
    ByteView(const Bytes& bytes) : m_Data(bytes.data()), m_Size(bytes.size()) {}
    ByteView(std::string_view text)
        : m_Data(reinterpret_cast<const std::uint8_t*>(text.data())), m_Size(text.size())
    {
    }
    ByteView(const std::string& text) : ByteView(std::string_view(text)) {}
    ByteView(const char* text) : ByteView(std::string_view(text)) {}

    const std::uint8_t* Data() const { return m_Data; }
    std::size_t Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    std::span<const std::uint8_t> Span() const { return {m_Data, m_Size}; }

private:
    const std::uint8_t* m_Data = nullptr;
    std::size_t m_Size = 0;
};

} // namespace engine
