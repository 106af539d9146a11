#pragma once

#include "tables/BaseTable.h"

#include <vector>

class TableType;

// Declares the container class of a table after its row class:
//   GAME_TABLE_CONTAINER(Hero)
// gives `HeroTables`, whose one read member `HeroArray` holds the `HeroTable` rows of the file.
// A container lists its rows in DataArray by address, so it is never copied or moved.
#define GAME_TABLE_CONTAINER(Base)                                                                           \
    class Base##Tables : public BaseTable                                                                    \
    {                                                                                                        \
    public:                                                                                                  \
        using Row = Base##Table;                                                                             \
        Base##Tables() = default;                                                                            \
        Base##Tables(const Base##Tables&) = delete;                                                          \
        Base##Tables& operator=(const Base##Tables&) = delete;                                               \
                                                                                                             \
        std::vector<Base##Table> Base##Array;                                                                \
        static constexpr auto ArrayMember() { return &Base##Tables::Base##Array; }                           \
                                                                                                             \
        /* Starts DataArray over, then lists every row of the array in order. */                             \
        void Init() override;                                                                                \
        /* The table's entry in TableRegistry. */                                                            \
        static const TableType& Type();                                                                      \
    };
