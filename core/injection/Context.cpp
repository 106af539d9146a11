/*
 * Keeps a registry of object addresses keyed by runtime type. The entries sit in a vector that
 * preserves installation order, and a map gives each type's position in it. Put, Reindex and
 * Dispose keep the two in step, and Find relies on that. ApplyInstall needs an Injector among the
 * entries before it is called.
 */
#include "core/injection/Context.h"

#include "core/injection/Injector.h"
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace Injection
{

std::string TypeName(std::type_index type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the release through std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

Context::Context()
{
    m_Entries.reserve(100);
    Put(ObjectRef(this));
}

Context::Context(const Context* parent)
{
    m_Entries.reserve(100);
    if (parent == nullptr)
        engine::Log::Error("Context: parent context is absent; starting empty");
    else
        m_Entries = parent->m_Entries;
    // Must come before Put, which then finds the copied Context entry and points it at this object
    // instead of adding a second one.
    Reindex();
    Put(ObjectRef(this));
}

void Context::Install(std::initializer_list<ObjectRef> objects)
{
    for (const ObjectRef& object : objects)
    {
        if (object.IsNull())
        {
            engine::Log::Error("Context.Install: absent object; install stopped");
            return;
        }
        Put(object);
    }
}

void Context::ApplyInstall()
{
    // Throws when no Injector is installed, before any object has been injected.
    Injector* injector = Get<Injector>();
    // A copy, so an injection that installs more objects cannot break the walk.
    const std::vector<Entry> entries = m_Entries;
    for (const Entry& entry : entries)
        injector->Inject(entry.object);
}

void Context::Uninstall(std::initializer_list<ObjectRef> objects)
{
    for (const ObjectRef& object : objects)
    {
        if (object.IsNull())
        {
            engine::Log::Error("Context.Uninstall: absent object; uninstall stopped");
            return;
        }
        const auto it = m_Index.find(object.Type());
        if (it == m_Index.end()) continue;
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        // Erasing moves later entries down one place, so their stored positions must be rebuilt
        // before the next lookup.
        Reindex();
    }
}

void* Context::Get(std::type_index type) const
{
    const Entry* entry = Find(type);
    if (entry == nullptr)
    {
        engine::Log::Error(MissText(type));
        return nullptr;
    }
    return entry->object.Address();
}

void Context::Dispose()
{
    m_Entries.clear();
    m_Index.clear();
}

// The returned pointer is valid only until m_Entries changes.
const Context::Entry* Context::Find(std::type_index type) const
{
    const auto it = m_Index.find(type);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second];
}

void Context::Put(const ObjectRef& object)
{
    const auto it = m_Index.find(object.Type());
    if (it != m_Index.end())
    {
        // A replacement keeps the old slot, and with it the earlier place in the injection order.
        m_Entries[it->second].object = object;
        return;
    }
    // The size before the push is the position the new entry will get.
    m_Index.emplace(object.Type(), m_Entries.size());
    m_Entries.push_back({object.Type(), object});
}

void Context::Reindex()
{
    m_Index.clear();
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        m_Index[m_Entries[i].type] = i;
}

std::string Context::MissText(std::type_index type)
{
    return "_objectsMap 找不到type：" + TypeName(type);
}

} // namespace Injection
