#include "battle/entities/TriggerEntity.h"

#include "core/injection/Injector.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "tables/TableManager.h"

TriggerEntity::TriggerEntity(std::int32_t guid) : EntityBase(guid) {}

TriggerEntity::~TriggerEntity() = default;

void TriggerEntity::InjectMembers(Injection::Injector& injector)
{
    EntityBase::InjectMembers(injector);
    injector.Member(tableMgr);
    injector.Member(userMgr);
    injector.Member(audioMgr);
}

void TriggerEntity::Init()
{
    EntityBase::Init();
    view = nullptr;
}

void TriggerEntity::RegisterEvent() {}

void TriggerEntity::UnRegisterEvent()
{
    m_TriggerEnter.Disconnect();
    m_TriggerExit.Disconnect();
}

void TriggerEntity::OnTriggerEnter2D(TriggerView*, LumoFrameWork::ViewBase*) {}

void TriggerEntity::OnTriggerExit2D(TriggerView*, LumoFrameWork::ViewBase*) {}
