#pragma once

#include "core/entities/EntityBase.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <vector>

class MoveData;
class TriggerView;

// Base of the battle's fighting entities: the framework entity with the battle's own services
// injected (tables, stage, player, audio) and the trigger handlers of its view.
class TriggerEntity : public LumoFrameWork::EntityBase
{
public:
    explicit TriggerEntity(std::int32_t guid);
    ~TriggerEntity() override;

    // The framework's services, then tableMgr, playStage, userMgr and audioMgr.
    void InjectMembers(Injection::Injector& injector) override;

    // EntityBase.Init, then keeps the view when it is a TriggerView.
    void Init() override;
    // Listens to the trigger view's enter and exit lists (when there is a trigger view).
    void RegisterEvent() override;
    void UnRegisterEvent() override;

    // The view's 2D trigger handlers; empty here.
    virtual void OnTriggerEnter2D(TriggerView* triggerView, LumoFrameWork::ViewBase* ohterView);
    virtual void OnTriggerExit2D(TriggerView* triggerView, LumoFrameWork::ViewBase* ohterView);

    // Kept for movers; no entity of the battle reads or writes them.
    MoveData* moveData = nullptr;
    engine::Action<MoveData*> moveFinish;

protected:
    // The view when it is a trigger view, else nullptr.
    TriggerView* view = nullptr;

private:
    // The view's trigger handlers from RegisterEvent to UnRegisterEvent, cleared in one call.
    std::vector<engine::Connection> m_TriggerHandlers;
};
