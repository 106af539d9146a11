/*
 * Builds, from one list of field names, the visitor through which a record is written, read and
 * fingerprinted, plus the nlohmann converters. RECORD_FIELDS walks its list with a preprocessor
 * loop: the helper handles one field and leaves a postponed call for the rest, which the nested
 * EXPAND macros rescan until the list is used up. The converters rely on the templates declared at
 * the end, whose bodies are in RecordJson.h.
 */
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// RECORD_FIELDS(Type, field1, field2, ...) inside a record struct lists its persisted members in
// their order. The JSON member names are the field names. It gives the record the visitor that
// core/save/RecordJson.h walks, and to_json/from_json so nlohmann can convert it too.
//
//   struct NetMap
//   {
//       int32_t MapId = 1;
//       std::vector<int32_t> Passed;
//       RECORD_FIELDS(NetMap, MapId, Passed)
//   };
#define RECORD_FIELDS(Type, ...)                                                                             \
    template <class RecordSelf, class RecordVisitor>                                                         \
    static void VisitRecordFields(RecordSelf& self, RecordVisitor&& visit)                                   \
    {                                                                                                        \
        RECORD_FIELDS_FOR_EACH(RECORD_FIELDS_VISIT, __VA_ARGS__)                                             \
    }                                                                                                        \
    friend void to_json(nlohmann::ordered_json& json, const Type& value)                                     \
    {                                                                                                        \
        json = ::LumoFrameWork::RecordJson::ToJson(value);                                                   \
    }                                                                                                        \
    friend void from_json(const nlohmann::ordered_json& json, Type& value)                                   \
    {                                                                                                        \
        ::LumoFrameWork::RecordJson::FromJson(json, value, #Type);                                           \
    }

// For MapId this gives visit("MapId", self.MapId); so renaming a field renames its JSON member,
// and texts saved under the old name no longer fill it.
#define RECORD_FIELDS_VISIT(field) visit(#field, self.field);

// A for-each over up to 256 arguments (four levels of four rescans).
#define RECORD_FIELDS_PARENS ()
// Each level scans its argument four times through the next: 4, 16, 64, then 256 passes of
// EXPAND1.
#define RECORD_FIELDS_EXPAND(...)                                                                            \
    RECORD_FIELDS_EXPAND4(RECORD_FIELDS_EXPAND4(RECORD_FIELDS_EXPAND4(RECORD_FIELDS_EXPAND4(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND4(...)                                                                           \
    RECORD_FIELDS_EXPAND3(RECORD_FIELDS_EXPAND3(RECORD_FIELDS_EXPAND3(RECORD_FIELDS_EXPAND3(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND3(...)                                                                           \
    RECORD_FIELDS_EXPAND2(RECORD_FIELDS_EXPAND2(RECORD_FIELDS_EXPAND2(RECORD_FIELDS_EXPAND2(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND2(...)                                                                           \
    RECORD_FIELDS_EXPAND1(RECORD_FIELDS_EXPAND1(RECORD_FIELDS_EXPAND1(RECORD_FIELDS_EXPAND1(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND1(...) __VA_ARGS__
// An empty list expands to nothing.
#define RECORD_FIELDS_FOR_EACH(macro, ...)                                                                   \
    __VA_OPT__(RECORD_FIELDS_EXPAND(RECORD_FIELDS_FOR_EACH_HELPER(macro, __VA_ARGS__)))
// With (MapId, Passed) the first pass emits the visit of MapId and leaves AGAIN beside PARENS,
// which is not yet a call. The next scan sees AGAIN () and goes on with Passed; after that
// __VA_OPT__ is empty and the loop ends.
#define RECORD_FIELDS_FOR_EACH_HELPER(macro, first, ...)                                                     \
    macro(first) __VA_OPT__(RECORD_FIELDS_FOR_EACH_AGAIN RECORD_FIELDS_PARENS(macro, __VA_ARGS__))
// A macro is not expanded inside its own expansion, so the helper is named only through this
// detour, in a later scan.
#define RECORD_FIELDS_FOR_EACH_AGAIN() RECORD_FIELDS_FOR_EACH_HELPER

namespace LumoFrameWork::RecordJson
{
// The converters name these with full qualification, so they must be declared before a record uses
// RECORD_FIELDS.
template <class T> nlohmann::ordered_json ToJson(const T& value);
template <class T> bool FromJson(const nlohmann::ordered_json& json, T& out, std::string_view place);
} // namespace LumoFrameWork::RecordJson
