#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ChapterInfo;
struct NetChapterData;
class TableManager;
class UserMgr;

// The chapter classes by the name a saved chapter record carries ("GoldInstanceChapterInfo").
// The battle registers its four kinds when it starts; the names are those of saved records, so
// they never change.
class ChapterInfoRegistry
{
public:
    using Factory = std::function<std::unique_ptr<ChapterInfo>(NetChapterData&, TableManager*, UserMgr*)>;

    // False (logged) for an empty name, an absent factory or a name already registered.
    static bool Register(std::string_view className, Factory factory);
    // Removes a registration; true when there was one.
    static bool Unregister(std::string_view className);
    static bool IsRegistered(std::string_view className);
    // The model of the record's class; nullptr when no class has that name or the factory
    // made nothing.
    static std::unique_ptr<ChapterInfo> Create(NetChapterData& record, TableManager* tableManager,
                                               UserMgr* userMgr);
};
