#pragma once

#include "core/events/EventManager.h"
#include "core/injection/IInjectable.h"
#include "core/injection/Injector.h"
#include "core/models/ModelBase.h"
#include "core/models/ModelInitPropBase.h"
#include "core/world/IDispose.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace LumoFrameWork
{

// Creates the battle's models, gives each a guid from one running counter, keeps them by guid
// and announces each creation. Guids are exact integers as keys; the float forms of the look-ups
// are the game's interface and are rounded to the nearest integer.
class ModelMgr : public IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    ModelMgr() = default;
    ~ModelMgr() override;
    ModelMgr(const ModelMgr&) = delete;
    ModelMgr& operator=(const ModelMgr&) = delete;

    // The next guid of the run (10000 first); models, modelless entities and trait items share it.
    static std::int32_t GetGuid();

    void InjectMembers(Injection::Injector& injector) override { injector.Member(context); }
    // Makes the injector for the models over the injected context.
    void Init();

    // nullptr for absent props (no guid is used then).
    template <class T> T* CreateModel(const std::shared_ptr<ModelInitPropBase>& modelInitPropBase)
    {
        static_assert(std::is_base_of_v<ModelBase, T>, "CreateModel<T> needs T derived from ModelBase");
        if (!modelInitPropBase) return nullptr;
        const std::int32_t newGuid = GetGuid();
        auto made = std::make_unique<T>();
        T* model = made.get();
        if (injector) injector->Inject(model);
        model->Init(newGuid, modelInitPropBase);
        if (!Keep(std::move(made))) return nullptr;
        EventManagerOf<T>::ModelCreateEvent.BroadCastEvent(model);
        EventManager::ModelCreateEvent.BroadCastEvent(model);
        return model;
    }

    template <class T>
    std::vector<T*> CreateModels(const std::vector<std::shared_ptr<ModelInitPropBase>>& tables)
    {
        std::vector<T*> result;
        result.reserve(tables.size());
        for (const auto& props : tables)
        {
            T* model = CreateModel<T>(props);
            result.push_back(model);
            if (props) props->OnInit(model);
        }
        EventManagerOf<T>::ModelGroupCreateEvent.BroadCastEvent(result);
        return result;
    }

    // The model of that guid as a T, or nullptr (also when it is of another type).
    template <class T> T* GetModel(std::int32_t guid) const
    {
        const auto it = m_ActorMap.find(guid);
        return it == m_ActorMap.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    template <class T> T* GetModel(float guid) const { return GetModel<T>(KeyOf(guid)); }

    // Disposes the model of the guid and forgets it; an unknown guid does nothing.
    void RemoveModel(std::int32_t guid);
    void RemoveModel(float guid) { RemoveModel(KeyOf(guid)); }

    template <class T> void RemoveAllModel()
    {
        std::vector<std::int32_t> guids;
        for (const auto& [key, model] : m_ActorMap)
            if (dynamic_cast<T*>(model.get()) != nullptr) guids.push_back(key);
        for (std::int32_t key : guids)
            RemoveModel(key);
    }

    std::size_t ModelCount() const { return m_ActorMap.size(); }

    // Disposes every model and empties the map; the guid counter keeps running.
    void Dispose() override;

    static std::int32_t KeyOf(float guid) { return static_cast<std::int32_t>(std::lround(guid)); }

private:
    // Records the model under its stored guid; a guid already taken is refused (logged), so a
    // live model is never replaced under its holders.
    bool Keep(std::unique_ptr<ModelBase> model);

    std::unordered_map<std::int32_t, std::unique_ptr<ModelBase>> m_ActorMap;
    Injection::Context* context = nullptr;
    std::unique_ptr<Injection::Injector> injector;
};

} // namespace LumoFrameWork
