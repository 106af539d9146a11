#pragma once

#include "core/injection/ObjectRef.h"
#include "core/world/IDispose.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Injection
{

// The injection context: one object per exact runtime type. It holds itself under `Context`
// from construction on. Objects are not owned.
class Context : public LumoFrameWork::IDispose
{
public:
    Context();
    // Starts as a copy of the parent's entries (then holds itself).
    explicit Context(const Context* parent);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Each object goes under its own runtime type, replacing an earlier one of that type. An
    // absent object is logged and ends the call (the ones before it stay installed).
    void Install(std::initializer_list<ObjectRef> objects);
    void Install(ObjectRef object) { Install({object}); }
    // Injects every held object, in installation order, with the installed Injector.
    void ApplyInstall();
    // Removes the entry under each object's runtime type, whatever object it holds.
    void Uninstall(std::initializer_list<ObjectRef> objects);
    void Uninstall(ObjectRef object) { Uninstall({object}); }

    // The object of exactly that type; logs "_objectsMap 找不到type：" and returns nullptr when none.
    void* Get(std::type_index type) const;
    // The object under T; a missing entry is a programming error and throws std::out_of_range.
    template <class T> T* Get() const
    {
        const Entry* entry = Find(typeid(T));
        if (entry == nullptr) throw std::out_of_range(MissText(typeid(T)));
        return static_cast<T*>(entry->object.Address());
    }
    // Like Get(type) without the log line.
    bool Contains(std::type_index type) const { return Find(type) != nullptr; }
    std::size_t Count() const { return m_Entries.size(); }

    void Dispose() override;

private:
    struct Entry
    {
        std::type_index type;
        ObjectRef object;
    };

    const Entry* Find(std::type_index type) const;
    void Put(const ObjectRef& object);
    void Reindex();
    static std::string MissText(std::type_index type);

    // _objectsMap, kept in installation order with an index by type.
    std::vector<Entry> m_Entries;
    std::unordered_map<std::type_index, std::size_t> m_Index;
};

} // namespace Injection
