#pragma once

#include "../pools/PoolsFixture.h"
#include "core/entities/EntityMgr.h"
#include "core/models/ModelMgr.h"
#include "core/timer/Timer.h"

#include <cstdint>
#include <string>

namespace pools_test
{

// The pool fixture with a model manager, an entity manager and a timer injected and started,
// and the unit pool made.
class EntitiesFixture : public PoolsFixture
{
protected:
    void SetUp() override
    {
        PoolsFixture::SetUp();
        m_Context.Install({&m_Models, &m_Entities, &m_Timer});
        Injection::Injector injector(m_Context);
        m_Models.InjectMembers(injector);
        m_Entities.InjectMembers(injector);
        m_Models.Init();
        m_Entities.Init();
        MakeUnitPool();
    }

    void TearDown() override
    {
        m_Entities.Dispose();
        PoolsFixture::TearDown();
    }

    // Creates an entity of T on a CountingView of the template and waits for its view.
    template <class T> T* Create(std::int32_t guid, const std::string& resKey = "UnitView")
    {
        T* made = nullptr;
        m_Entities.CreateEntity<T, CountingView>(guid, GameEnum::PoolType::MosnterEntity, resKey,
                                                 [&made](T* entity) { made = entity; });
        RunUntil([&made] { return made != nullptr; });
        return made;
    }

    LumoFrameWork::ModelMgr m_Models;
    LumoFrameWork::EntityMgr m_Entities;
    LumoFrameWork::Timer m_Timer;
};

} // namespace pools_test
