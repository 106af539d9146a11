#pragma once

#include <string_view>

// The columns of a row class, declared once beside its members:
//   GAME_TABLE_COLUMNS(HeroTable, Name, HFName, IsShow)
// gives the class
//   template <class Visitor> static constexpr void VisitColumns(Visitor&& visit);
// which calls visit("Name", &HeroTable::Name), visit("HFName", &HeroTable::HFName), ... in the
// order written, which is the order of the table's columns. `Id` is not listed: every row has
// it from BaseTable. The reader, the registry and the validator all work from this one list.

#define GAME_TABLE_PP_PARENS ()
// 81 rescans: enough for any row class (the widest has 27 columns).
#define GAME_TABLE_PP_EXPAND(...)                                                                            \
    GAME_TABLE_PP_EXPAND4(GAME_TABLE_PP_EXPAND4(GAME_TABLE_PP_EXPAND4(__VA_ARGS__)))
#define GAME_TABLE_PP_EXPAND4(...)                                                                           \
    GAME_TABLE_PP_EXPAND3(GAME_TABLE_PP_EXPAND3(GAME_TABLE_PP_EXPAND3(__VA_ARGS__)))
#define GAME_TABLE_PP_EXPAND3(...)                                                                           \
    GAME_TABLE_PP_EXPAND2(GAME_TABLE_PP_EXPAND2(GAME_TABLE_PP_EXPAND2(__VA_ARGS__)))
#define GAME_TABLE_PP_EXPAND2(...)                                                                           \
    GAME_TABLE_PP_EXPAND1(GAME_TABLE_PP_EXPAND1(GAME_TABLE_PP_EXPAND1(__VA_ARGS__)))
#define GAME_TABLE_PP_EXPAND1(...) __VA_ARGS__
#define GAME_TABLE_PP_FOR_EACH(macro, context, ...)                                                          \
    __VA_OPT__(GAME_TABLE_PP_EXPAND(GAME_TABLE_PP_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define GAME_TABLE_PP_FOR_EACH_STEP(macro, context, first, ...)                                              \
    macro(context, first)                                                                                    \
        __VA_OPT__(GAME_TABLE_PP_FOR_EACH_AGAIN GAME_TABLE_PP_PARENS(macro, context, __VA_ARGS__))
#define GAME_TABLE_PP_FOR_EACH_AGAIN() GAME_TABLE_PP_FOR_EACH_STEP

#define GAME_TABLE_VISIT_COLUMN(Row, Member) visit(std::string_view(#Member), &Row::Member);

#define GAME_TABLE_COLUMNS(Row, ...)                                                                         \
    template <class Visitor> static constexpr void VisitColumns(Visitor&& visit)                             \
    {                                                                                                        \
        GAME_TABLE_PP_FOR_EACH(GAME_TABLE_VISIT_COLUMN, Row, __VA_ARGS__)                                    \
    }

// For a table whose rows have nothing but their Id.
#define GAME_TABLE_NO_COLUMNS()                                                                              \
    template <class Visitor> static constexpr void VisitColumns(Visitor&&) {}
