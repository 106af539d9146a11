#pragma once

#include "core/collections/SerializableDictionary.h"
#include "core/save/RecordFields.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Records as JSON text: members in the record's field order, so the text of an unchanged record
// is the same on every save. The text is written straight from the record (no JSON tree), and a
// record's fingerprint (its values as bytes) tells cheaply that it has not changed since a save. Reading is
// forgiving: a missing member keeps its default, an unknown member is ignored, a member of the wrong type is
// logged and keeps its default. Only a text that is not JSON, or not an object, is unreadable.
//
// Supported member types: bool, integers, floating point, enums (as their number), std::string,
// std::optional<T> (null when empty), std::vector<T>, SerializableDictionary<K, V> ("keys" and
// "values" lists), nlohmann::ordered_json (kept as it is) and other records.
namespace LumoFrameWork::RecordJson
{

using Json = nlohmann::ordered_json;

// Deeper texts are refused before parsing: a record is a few levels deep, and a hostile reply
// nested a million levels would exhaust the stack when written out again.
inline constexpr std::size_t MaxDepth = 128;

template <class T> struct IsOptional : std::false_type
{
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <class T> struct IsDictionary : std::false_type
{
};
template <class K, class V> struct IsDictionary<SerializableDictionary<K, V>> : std::true_type
{
};

template <class T>
concept Record = requires(T& record)
{
    T::VisitRecordFields(record, [](const char*, auto&) {});
};

// Parses a text into JSON without exceptions; nullopt when it is not JSON or nested too deep.
std::optional<Json> Parse(std::string_view text);
// How deeply arrays and objects nest in the text (strings are skipped).
std::size_t NestingDepth(std::string_view text);
// Logs "<place>: member <path> <problem>; its default is kept".
void LogMemberError(std::string_view place, std::string_view path, std::string_view problem);
// Members this thread has logged as kept at their defaults, ever: a read that raised it left
// some member at its default over a value it could not read.
std::uint64_t MemberErrorCount();

template <class T> Json ToJson(const T& value);

namespace Detail
{

template <class T> void Write(Json& out, const T& value)
{
    if constexpr (std::is_same_v<T, Json>)
        out = value;
    else if constexpr (std::is_same_v<T, bool>)
        out = value;
    else if constexpr (std::is_enum_v<T>)
        out = static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (std::is_integral_v<T>)
        out = value;
    else if constexpr (std::is_same_v<T, float>)
    {
        // Through the shortest text of the float, so 0.1f is written 0.1 and not 0.100000001.
        std::array<char, 32> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        double widened = 0.0;
        std::from_chars(buffer.data(), end, widened);
        out = widened;
    }
    else if constexpr (std::is_floating_point_v<T>)
        out = value;
    else if constexpr (std::is_same_v<T, std::string>)
        out = value;
    else if constexpr (IsOptional<T>::value)
    {
        if (value)
            Write(out, *value);
        else
            out = nullptr;
    }
    else if constexpr (IsVector<T>::value)
    {
        out = Json::array();
        for (const auto& item : value)
            Write(out.emplace_back(), item);
    }
    else if constexpr (IsDictionary<T>::value)
    {
        // The lists as the dictionary fills them just before it is written: the map's order.
        Json keys = Json::array();
        Json values = Json::array();
        for (const auto& [key, item] : value.map)
        {
            Write(keys.emplace_back(), key);
            Write(values.emplace_back(), item);
        }
        out = Json::object();
        out["keys"] = std::move(keys);
        out["values"] = std::move(values);
    }
    else if constexpr (Record<T>)
    {
        out = Json::object();
        T::VisitRecordFields(value, [&out](const char* name, const auto& field) { Write(out[name], field); });
    }
    else
        static_assert(sizeof(T) == 0, "RecordJson: this member type cannot be written");
}

template <class T> constexpr const char* KindName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "a boolean";
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return "an integer in range";
    else if constexpr (std::is_floating_point_v<T>)
        return "a number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a string";
    else if constexpr (IsVector<T>::value)
        return "an array";
    else if constexpr (IsDictionary<T>::value)
        return "an object of matching keys and values lists";
    else
        return "an object";
}

template <class I> bool ReadInteger(const Json& in, I& out)
{
    if (in.is_number_unsigned())
    {
        const auto value = in.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(value);
        return true;
    }
    if (in.is_number_integer())
    {
        const auto value = in.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>)
        {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<I>::max()) return false;
        }
        else
        {
            if (value < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        out = static_cast<I>(value);
        return true;
    }
    if (in.is_number_float())
    {
        // A whole number written with a fraction part (3.0) is still that integer.
        const double value = in.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value) return false;
        if (value < static_cast<double>(std::numeric_limits<I>::min()) ||
            value >= std::ldexp(1.0, std::numeric_limits<I>::digits))
            return false;
        out = static_cast<I>(value);
        return true;
    }
    return false;
}

// Reads one value; false when the JSON has the wrong type for it (out is then unspecified, so
// callers read into a copy). Members inside records and elements inside lists are checked and
// logged one by one, under `path`.
template <class T> bool Read(const Json& in, T& out, std::string_view place, const std::string& path);

template <class T> void ReadMember(const Json& in, T& out, std::string_view place, const std::string& path)
{
    // null is how "none" is written: the member keeps its default.
    if (in.is_null()) return;
    T value = out;
    if (Read(in, value, place, path))
        out = std::move(value);
    else
        LogMemberError(place, path, std::string("is not ") + KindName<T>());
}

template <class T> bool Read(const Json& in, T& out, std::string_view place, const std::string& path)
{
    if constexpr (std::is_same_v<T, Json>)
    {
        out = in;
        return true;
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!in.is_boolean()) return false;
        out = in.get<bool>();
        return true;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(in, number)) return false;
        out = static_cast<T>(number);
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
        return ReadInteger(in, out);
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!in.is_number()) return false;
        const double value = in.get<double>();
        if constexpr (std::is_same_v<T, float>)
        {
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!in.is_string()) return false;
        out = in.get<std::string>();
        return true;
    }
    else if constexpr (IsOptional<T>::value)
    {
        if (in.is_null())
        {
            out.reset();
            return true;
        }
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!Read(in, value, place, path)) return false;
        out = std::move(value);
        return true;
    }
    else if constexpr (IsVector<T>::value)
    {
        if (!in.is_array()) return false;
        using Item = typename T::value_type;
        T items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
        {
            Item item{};
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            ReadMember(in[i], item, place, itemPath);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    else if constexpr (IsDictionary<T>::value)
    {
        if (!in.is_object()) return false;
        T dictionary;
        if (const auto keys = in.find("keys"); keys != in.end())
            ReadMember(*keys, dictionary.keys, place, path + ".keys");
        if (const auto values = in.find("values"); values != in.end())
            ReadMember(*values, dictionary.values, place, path + ".values");
        if (!dictionary.OnAfterDeserialize()) return false;
        out = std::move(dictionary);
        return true;
    }
    else if constexpr (Record<T>)
    {
        if (!in.is_object()) return false;
        T::VisitRecordFields(out,
                             [&](const char* name, auto& field)
                             {
                                 const auto member = in.find(name);
                                 if (member == in.end()) return;
                                 ReadMember(*member, field, place,
                                            path.empty() ? std::string(name) : path + "." + name);
                             });
        return true;
    }
    else
        static_assert(sizeof(T) == 0, "RecordJson: this member type cannot be read");
}

// A text written piece by piece into a buffer that grows by doubling; small pieces are copied
// inline (most of a record's text is pieces of a few bytes).
class TextOut
{
public:
    explicit TextOut(std::size_t sizeHint) { m_Text.resize(std::max<std::size_t>(sizeHint, 256)); }

    // Room for size more bytes at the end; Advance says how many were written there.
    char* Room(std::size_t size)
    {
        if (m_Used + size > m_Text.size()) Grow(size);
        return m_Text.data() + m_Used;
    }
    void Advance(std::size_t size) { m_Used += size; }
    void Put(char c)
    {
        *Room(1) = c;
        ++m_Used;
    }
    void Put(std::string_view text)
    {
        std::memcpy(Room(text.size()), text.data(), text.size());
        m_Used += text.size();
    }
    std::string Take()
    {
        m_Text.resize(m_Used);
        return std::move(m_Text);
    }

private:
    // Out of line, so Room stays small enough to inline.
    void Grow(std::size_t size);

    std::string m_Text;
    std::size_t m_Used = 0;
};

// Strings, numbers and kept JSON exactly as the tree writes them (plain ASCII strings directly;
// others through the tree's escaping, which also replaces malformed UTF-8).
void WriteString(TextOut& out, std::string_view text);
void WriteDouble(TextOut& out, double value);
void WriteJson(TextOut& out, const Json& value);

template <class I> void WriteInteger(TextOut& out, I value)
{
    constexpr std::size_t Widest = 24;
    char* at = out.Room(Widest);
    out.Advance(static_cast<std::size_t>(std::to_chars(at, at + Widest, value).ptr - at));
}

// The same text as Write then dump, appended without building the tree.
template <class T> void WriteText(TextOut& out, const T& value)
{
    if constexpr (std::is_same_v<T, Json>)
        WriteJson(out, value);
    else if constexpr (std::is_same_v<T, bool>)
        out.Put(value ? std::string_view("true") : std::string_view("false"));
    else if constexpr (std::is_enum_v<T>)
        WriteInteger(out, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T>)
        WriteInteger(out, value);
    else if constexpr (std::is_same_v<T, float>)
    {
        std::array<char, 32> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        double widened = 0.0;
        std::from_chars(buffer.data(), end, widened);
        WriteDouble(out, widened);
    }
    else if constexpr (std::is_floating_point_v<T>)
        WriteDouble(out, static_cast<double>(value));
    else if constexpr (std::is_same_v<T, std::string>)
        WriteString(out, value);
    else if constexpr (IsOptional<T>::value)
    {
        if (value)
            WriteText(out, *value);
        else
            out.Put("null");
    }
    else if constexpr (IsVector<T>::value)
    {
        out.Put('[');
        bool first = true;
        for (const auto& item : value)
        {
            if (!first) out.Put(',');
            first = false;
            WriteText(out, item);
        }
        out.Put(']');
    }
    else if constexpr (IsDictionary<T>::value)
    {
        out.Put("{\"keys\":[");
        bool first = true;
        for (const auto& entry : value.map)
        {
            if (!first) out.Put(',');
            first = false;
            WriteText(out, entry.first);
        }
        out.Put("],\"values\":[");
        first = true;
        for (const auto& entry : value.map)
        {
            if (!first) out.Put(',');
            first = false;
            WriteText(out, entry.second);
        }
        out.Put("]}");
    }
    else if constexpr (Record<T>)
    {
        out.Put('{');
        bool first = true;
        T::VisitRecordFields(value,
                             [&out, &first](const char* name, const auto& field)
                             {
                                 // Member names are the record's own identifiers: nothing to escape.
                                 if (!first) out.Put(',');
                                 first = false;
                                 out.Put('"');
                                 out.Put(std::string_view(name));
                                 out.Put("\":");
                                 WriteText(out, field);
                             });
        out.Put('}');
    }
    else
        static_assert(sizeof(T) == 0, "RecordJson: this member type cannot be written");
}

// Inline: a record's fingerprint is thousands of small appends.
inline void AppendBytes(std::string& out, const void* data, std::size_t size)
{
    out.append(static_cast<const char*>(data), size);
}
void AppendJson(std::string& out, const Json& value);

// The record's values as bytes, so equal fingerprints mean equal texts.
template <class T> void AppendFingerprint(std::string& out, const T& value)
{
    if constexpr (std::is_same_v<T, Json>)
        AppendJson(out, value);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        AppendBytes(out, &value, sizeof(value));
    else if constexpr (std::is_same_v<T, std::string>)
    {
        const std::size_t size = value.size();
        AppendBytes(out, &size, sizeof(size));
        AppendBytes(out, value.data(), size);
    }
    else if constexpr (IsOptional<T>::value)
    {
        const bool has = value.has_value();
        AppendBytes(out, &has, sizeof(has));
        if (has) AppendFingerprint(out, *value);
    }
    else if constexpr (IsVector<T>::value)
    {
        const std::size_t size = value.size();
        AppendBytes(out, &size, sizeof(size));
        if constexpr (std::is_arithmetic_v<typename T::value_type> &&
                      !std::is_same_v<typename T::value_type, bool>)
            AppendBytes(out, value.data(), size * sizeof(typename T::value_type));
        else
            for (const auto& item : value)
                AppendFingerprint(out, item);
    }
    else if constexpr (IsDictionary<T>::value)
    {
        const std::size_t size = value.map.size();
        AppendBytes(out, &size, sizeof(size));
        for (const auto& entry : value.map)
        {
            AppendFingerprint(out, entry.first);
            AppendFingerprint(out, entry.second);
        }
    }
    else if constexpr (Record<T>)
        T::VisitRecordFields(value,
                             [&out](const char*, const auto& field) { AppendFingerprint(out, field); });
    else
        static_assert(sizeof(T) == 0, "RecordJson: this member type cannot be fingerprinted");
}

} // namespace Detail

// Replaces out with the record's fingerprint: two records with equal fingerprints have equal
// texts (unequal ones may still have equal texts, so a changed fingerprint is checked by text).
template <class T> void Fingerprint(const T& value, std::string& out)
{
    out.clear();
    Detail::AppendFingerprint(out, value);
}

template <class T> Json ToJson(const T& value)
{
    Json out;
    Detail::Write(out, value);
    return out;
}

// The record's text: compact, members in field order. sizeHint (the size of an earlier text of
// the record, say) saves growing the buffer.
template <class T> std::string ToText(const T& value, std::size_t sizeHint = 0)
{
    Detail::TextOut out(sizeHint);
    Detail::WriteText(out, value);
    return out.Take();
}

// Fills `out` (which holds the defaults) from a JSON object; false, logged under `place`, when
// the JSON is not an object. Wrong-typed members are logged and keep their defaults.
template <class T> bool FromJson(const Json& json, T& out, std::string_view place)
{
    if (!json.is_object())
    {
        engine::Log::Error(std::string(place) + ": the record is not a JSON object");
        return false;
    }
    T value = out;
    if (!Detail::Read(json, value, place, std::string())) return false;
    out = std::move(value);
    return true;
}

// The record read from a text; nullopt, logged under `place`, when the text is not readable JSON
// or not an object.
template <class T> std::optional<T> FromText(std::string_view text, std::string_view place)
{
    std::optional<Json> json = Parse(text);
    if (!json)
    {
        engine::Log::Error(std::string(place) + ": the record is not valid JSON (" +
                           std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    T value{};
    if (!FromJson(*json, value, place)) return std::nullopt;
    return value;
}

} // namespace LumoFrameWork::RecordJson
