/*
 * Requests the listed tables, one per frame, and reports progress through asyncFinishEvent. While
 * the manager lives, each request ends in OnLoadTableArrival whether it worked or not. When the
 * count reaches the length of the list, FinishLoadTable reports 99, starts the atlases and, once
 * they are done, sends (true, 100). That last report means the requests are settled, not that
 * every table is in.
 */
#include "tables/TableManager.h"

#include "core/assets/IResLoader.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "tables/TableConfig.h"
#include "tables/rules/GameHelperAtlas.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

engine::Routine TableManager::loadTable()
{
    if (tableConfig == nullptr)
    {
        engine::Log::Error("TableManager.loadTable: the table list has not been loaded through InitAsync");
        co_return;
    }
    if (loader == nullptr)
    {
        engine::Log::Error("TableManager.loadTable: no loader (the manager has been disposed)");
        co_return;
    }
    const engine::Handle<TableManager> alive = m_Lifetime.Watch(this);
    // Copied because the loop spans many frames, and another InitAsync could replace tableConfig
    // in between.
    const std::vector<std::string> names = tableConfig->tables;
    const std::size_t length = names.size();
    // Shared with the callbacks, which can still arrive after the coroutine has ended and its
    // locals are gone.
    auto count = std::make_shared<std::size_t>(0);
    if (length == 0)
    {
        // Nothing to wait for: straight on to the atlases.
        FinishLoadTable(alive);
        co_return;
    }
    for (const std::string& name : names)
    {
        // The manager may have gone during the wait at the end of the last round, so this test
        // comes before a member is used.
        if (!alive) co_return;
        const TableType* type = TableRegistry::FindContainer(name + "s");
        if (type == nullptr)
        {
            engine::Log::Error(name + " 类型转换异常，找不到对应的类！-->" + name);
            // Counted as arrived, or the run would never report its end.
            OnLoadTableArrival(*count, length, alive);
            continue;
        }
        loader->LoadAsync<engine::TextAsset>(
            type->Address(),
            [this, alive, name, type, count, length](std::shared_ptr<engine::TextAsset> asset)
            {
                if (!alive) return;
                if (asset == nullptr)
                    engine::Log::Error(name + " 初始化失败！");
                else
                    ReadAndRegister(name, *type, *asset);
                OnLoadTableArrival(*count, length, alive);
            },
            false,
            [this, alive, name, count, length]
            {
                if (!alive) return;
                engine::Log::Error(name + " 初始化失败！");
                OnLoadTableArrival(*count, length, alive);
            });
        // One request per frame; arrivals are not waited for.
        co_await engine::NextFrame{};
    }
}

void TableManager::OnLoadTableArrival(std::size_t& count, std::size_t length,
                                      engine::Handle<TableManager> alive)
{
    ++count;
    if (count < length)
    {
        // Rounded up, 1 of 3 is reported as 34 and 2 of 3 as 67, so even the first arrival of a
        // long list shows at least 1.
        const double percent = std::ceil(static_cast<double>(count) / static_cast<double>(length) * 100.0);
        ActionExtentions::SafeInvoke(asyncFinishEvent, false, static_cast<std::int32_t>(percent));
        return;
    }
    if (count == length) FinishLoadTable(std::move(alive));
}

void TableManager::FinishLoadTable(engine::Handle<TableManager> alive)
{
    ActionExtentions::SafeInvoke(asyncFinishEvent, false, 99);
    GameHelper::InitAtlasAsync(loader,
                               [this, alive]
                               {
                                   if (!alive) return;
                                   // Taken out and cleared before the call, so finish can start
                                   // another InitAsync without its new completion being wiped
                                   // afterwards.
                                   const engine::Action<bool, std::int32_t> finish =
                                       std::move(asyncFinishEvent);
                                   asyncFinishEvent = {};
                                   ActionExtentions::SafeInvoke(finish, true, 100);
                               });
}
