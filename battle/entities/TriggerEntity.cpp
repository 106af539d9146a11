/*
 * Ties an entity to the trigger events of its view. Init keeps the view as a TriggerView, and
 * RegisterEvent connects both handlers to it, so Init has to run first. The handlers do nothing
 * here and are virtual, so a derived entity reacts by overriding them.
 */
#include "battle/entities/TriggerEntity.h"

#include "battle/stage/PlayStage.h"
#include "battle/views/TriggerView.h"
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
    injector.Member(playStage);
    injector.Member(userMgr);
    injector.Member(audioMgr);
}

void TriggerEntity::Init()
{
    EntityBase::Init();
    // Any other kind of view gives null, and RegisterEvent then connects nothing.
    view = dynamic_cast<TriggerView*>(View());
}

void TriggerEntity::RegisterEvent()
{
    if (view == nullptr) return;
    using Handler = engine::Action<TriggerView*, LumoFrameWork::ViewBase*>;
    // Registered again: the new handlers replace the old ones.
    m_TriggerHandlers.clear();
    m_TriggerHandlers.push_back(
        view->OnTriggerEnterEvent.Connect(Handler(this, &TriggerEntity::OnTriggerEnter2D)));
    m_TriggerHandlers.push_back(
        view->OnTriggerExitEvent.Connect(Handler(this, &TriggerEntity::OnTriggerExit2D)));
}

void TriggerEntity::UnRegisterEvent()
{
    // The vector holds the connections themselves, so emptying it ends the listening.
    m_TriggerHandlers.clear();
}

void TriggerEntity::OnTriggerEnter2D(TriggerView*, LumoFrameWork::ViewBase*) {}

void TriggerEntity::OnTriggerExit2D(TriggerView*, LumoFrameWork::ViewBase*) {}
