/*
 * Owns the models that CreateModel builds: GetGuid numbers them, Keep takes ownership, and
 * RemoveModel and Dispose detach them before disposing them. Init must run after injection and
 * before the first CreateModel, or models are made uninjected.
 */
#include "core/models/ModelMgr.h"

#include "engine/core/Log.h"

#include <string>
#include <utility>

namespace LumoFrameWork
{
namespace
{

std::uint32_t& NextGuid()
{
    static std::uint32_t guid = 10000;
    return guid;
}

} // namespace

ModelMgr::~ModelMgr() = default;

std::int32_t ModelMgr::GetGuid()
{
    const std::uint32_t guid = NextGuid();
    // Wraps in unsigned arithmetic; a run never comes near 2^31 guids.
    NextGuid() = guid + 1u;
    // The mask clears the sign bit, so guids stay non-negative: 0x7fffffff is followed by 0.
    return static_cast<std::int32_t>(guid & 0x7fffffffu);
}

bool ModelMgr::Keep(std::unique_ptr<ModelBase> model)
{
    const std::int32_t key = model->Guid();
    if (m_ActorMap.count(key) != 0)
    {
        engine::Log::Error("ModelMgr.CreateModel: guid " + std::to_string(key) +
                           " is taken; the model is dropped");
        model->Dispose();
        return false;
    }
    m_ActorMap.emplace(key, std::move(model));
    return true;
}

void ModelMgr::Init()
{
    if (context == nullptr)
    {
        engine::Log::Error("ModelMgr.Init: no injection context; models are made uninjected");
        return;
    }
    injector = std::make_unique<Injection::Injector>(*context);
}

void ModelMgr::RemoveModel(std::int32_t guid)
{
    const auto it = m_ActorMap.find(guid);
    if (it == m_ActorMap.end()) return;
    std::unique_ptr<ModelBase> model = std::move(it->second);
    m_ActorMap.erase(it);
    model->Dispose();
}

void ModelMgr::Dispose()
{
    // Moved to a local first, so a model whose Dispose calls RemoveModel does not change the map
    // being walked.
    auto models = std::move(m_ActorMap);
    m_ActorMap.clear();
    for (auto& [key, model] : models)
        model->Dispose();
}

} // namespace LumoFrameWork
