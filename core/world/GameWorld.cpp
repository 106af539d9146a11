/*
 * Keeps the registry of objects made by New, grouped by type, and runs their ticks and disposal.
 * Register records ownership, and the tick lists hold plain pointers to the same objects. Each
 * tick walks its list by index under a TickScope; while one is open, disposed objects leave only
 * empty slots and wait in the graveyard. When the outermost tick ends, CompactLists and
 * FreeGraveyard finish the removal. CreateContext must run before objects with Awake or Start are
 * made, since those are installed and injected on creation.
 */
#include "core/world/GameWorld.h"

#include "core/states/GameStateManager.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace LumoFrameWork
{
namespace
{

// Counts the ticks in progress so lists are compacted and objects freed only when none runs.
struct TickScope
{
    explicit TickScope(int& depth) : m_Depth(depth) { ++m_Depth; }
    // Also runs when a tick throws, so the depth cannot stay raised and hold back compacting and
    // freeing for good.
    ~TickScope() { --m_Depth; }
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;
    int& m_Depth;
};

} // namespace

GameWorld::GameWorld() = default;

// Frees the objects without calling their Dispose; the owner calls Dispose() first, as
// GameEntry::OnDestroy does.
GameWorld::~GameWorld() = default;

void GameWorld::StartWorld(const WorldStartUp& startUp)
{
    if (!startUp.StartWorld)
    {
        engine::Log::Error("GameWorld.StartWorld: no start-up composition; the world stays empty");
        return;
    }
    startUp.StartWorld(*this);
}

void GameWorld::CreateContext()
{
    m_Context = std::make_unique<Injection::Context>();
    m_Injector = std::make_unique<Injection::Injector>(*m_Context);
    m_Context->Install(m_Injector.get());
}

void GameWorld::Register(std::type_index type, Owned owned)
{
    const auto it = m_TypeIndex.find(type);
    if (it != m_TypeIndex.end())
    {
        Type2ObjctMap[it->second].objects.push_back(std::move(owned));
        return;
    }
    // The index is the position the new entry is about to take. Disposing single objects never
    // removes a type entry, so these positions stay valid until the whole world is disposed.
    m_TypeIndex.emplace(type, Type2ObjctMap.size());
    TypeEntry entry{type, {}};
    entry.objects.push_back(std::move(owned));
    Type2ObjctMap.push_back(std::move(entry));
}

void* GameWorld::FirstOf(std::type_index type) const
{
    const auto it = m_TypeIndex.find(type);
    // A type stays indexed after its last object is disposed, so its object list can be empty;
    // Create then makes a new single instance.
    if (it == m_TypeIndex.end() || Type2ObjctMap[it->second].objects.empty()) return nullptr;
    return Type2ObjctMap[it->second].objects.front().address;
}

std::size_t GameWorld::CountOf(std::type_index type) const
{
    const auto it = m_TypeIndex.find(type);
    return it == m_TypeIndex.end() ? 0 : Type2ObjctMap[it->second].objects.size();
}

std::size_t GameWorld::ObjectCount() const
{
    std::size_t n = 0;
    for (const auto& entry : Type2ObjctMap)
        n += entry.objects.size();
    return n;
}

// New calls this before Awake and again before Start, so a type with both interfaces passes
// through twice.
void GameWorld::InstallAndInject(Injection::ObjectRef obj)
{
    if (!m_Context)
        engine::Log::Error("GameWorld: no context yet; " + Injection::TypeName(obj.Type()) +
                           " is not installed");
    else
        m_Context->Install(obj);
    if (m_Injector) m_Injector->Inject(obj);
}

void GameWorld::InitInject(Injection::ObjectRef obj)
{
    if (m_Injector) m_Injector->Inject(obj);
}

// For objects the world does not own: they are neither registered nor ticked, and a missing
// context is passed over without a log.
void GameWorld::InitInjectAndInstall(Injection::ObjectRef obj)
{
    if (m_Context) m_Context->Install(obj);
    if (m_Injector) m_Injector->Inject(obj);
}

void GameWorld::Update()
{
    {
        TickScope scope(m_TickDepth);
        // An object made during the pass is ticked from the next world frame on.
        const std::size_t count = m_Updates.size();
        // The size is checked again on each step because an item may dispose the whole world,
        // which clears the list in mid-pass.
        for (std::size_t i = 0; i < count && i < m_Updates.size(); ++i)
            if (IUpdate* item = m_Updates[i]) item->Update();
        // Runs inside the scope, so managers disposed by a state change stay in memory until the
        // tick ends. The pointer is null if an item above disposed the world.
        if (m_GameStateManager != nullptr) m_GameStateManager->UpdateState();
    }
    CompactLists();
    FreeGraveyard();
}

void GameWorld::LateUpdate()
{
    {
        TickScope scope(m_TickDepth);
        const std::size_t count = m_LateUpdates.size();
        for (std::size_t i = 0; i < count && i < m_LateUpdates.size(); ++i)
            if (ILateUpdate* item = m_LateUpdates[i]) item->LateUpdate();
    }
    CompactLists();
    FreeGraveyard();
}

void GameWorld::FixedUpdate()
{
    {
        TickScope scope(m_TickDepth);
        const std::size_t count = m_FixedUpdates.size();
        for (std::size_t i = 0; i < count && i < m_FixedUpdates.size(); ++i)
            if (IFixedUpdate* item = m_FixedUpdates[i]) item->FixedUpdate();
    }
    CompactLists();
    FreeGraveyard();
}

template <class List, class Item> void GameWorld::Unlist(List& list, Item* item)
{
    // An object without that role has a null pointer here, which would otherwise match slots
    // already emptied.
    if (item == nullptr) return;
    // Slots are emptied, not erased, so a pass under way keeps its indexes.
    for (auto& slot : list)
        if (slot == item)
        {
            slot = nullptr;
            m_ListsDirty = true;
        }
}

void GameWorld::CompactLists()
{
    // Erasing during a pass would shift later items under its index; the end of the outermost tick
    // calls this again.
    if (m_TickDepth > 0 || !m_ListsDirty) return;
    const auto compact = [](auto& list)
    { list.erase(std::remove(list.begin(), list.end(), nullptr), list.end()); };
    compact(m_Updates);
    compact(m_LateUpdates);
    compact(m_FixedUpdates);
    compact(m_INetHandlers);
    m_ListsDirty = false;
}

void GameWorld::FreeGraveyard()
{
    if (m_TickDepth > 0) return;
    // In the order they were put there.
    for (auto& holder : m_Graveyard)
        holder.reset();
    m_Graveyard.clear();
}

void GameWorld::Dispose(Injection::ObjectRef o)
{
    if (o.IsNull()) return;
    const auto it = m_TypeIndex.find(o.Type());
    if (it == m_TypeIndex.end()) return;
    auto& objects = Type2ObjctMap[it->second].objects;
    const auto found = std::find_if(objects.begin(), objects.end(),
                                    [&](const Owned& owned) { return owned.address == o.Address(); });
    if (found == objects.end()) return;
    // Taken out of the registry before its Dispose runs, so a nested call for the same object
    // finds nothing and returns.
    Owned owned = std::move(*found);
    objects.erase(found);
    // Nothing may keep reaching the object once it is freed.
    Unlist(m_Updates, owned.update);
    Unlist(m_LateUpdates, owned.lateUpdate);
    Unlist(m_FixedUpdates, owned.fixedUpdate);
    Unlist(m_INetHandlers, owned.netHandler);
    // Several objects of one type may exist while the context answers with one; it is uninstalled
    // only if it is this object.
    if (m_Context && m_Context->Contains(o.Type()) && m_Context->Get(o.Type()) == o.Address())
        m_Context->Uninstall(o);
    if (owned.disposable != nullptr) owned.disposable->Dispose();
    // Outside a tick the object is freed by FreeGraveyard just below; within one it stays in
    // memory, so a method of it still on the call stack can return.
    m_Graveyard.push_back(std::move(owned.holder));
    CompactLists();
    FreeGraveyard();
}

void GameWorld::Dispose()
{
    std::vector<IDispose*> disposables;
    // Order follows each type's first registration, then creation within the type. Objects made as
    // A1, B1, A2 are collected as A1, A2, B1 and so disposed as B1, A2, A1.
    for (const auto& entry : Type2ObjctMap)
        for (const auto& owned : entry.objects)
            if (owned.disposable != nullptr) disposables.push_back(owned.disposable);
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it)
        (*it)->Dispose();

    // The registry moves to a local and the lists are emptied before anything is freed, so a
    // destructor that looks into the world finds no objects, and a tick under way stops at its
    // size check.
    std::vector<TypeEntry> registry = std::move(Type2ObjctMap);
    Type2ObjctMap.clear();
    m_TypeIndex.clear();
    m_Updates.clear();
    m_LateUpdates.clear();
    m_FixedUpdates.clear();
    m_INetHandlers.clear();
    m_Timer = nullptr;
    m_GameStateManager = nullptr;
    if (m_Context) m_Context->Dispose();
    if (m_Injector) m_Injector->Dispose();
    // Freed in the same reverse order they were disposed in; kept to the end of a tick under way.
    for (auto type = registry.rbegin(); type != registry.rend(); ++type)
        while (!type->objects.empty())
        {
            m_Graveyard.push_back(std::move(type->objects.back().holder));
            type->objects.pop_back();
        }
    FreeGraveyard();
}

} // namespace LumoFrameWork
