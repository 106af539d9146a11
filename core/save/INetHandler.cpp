/*
 * Holds the start-up and save steps that persisted managers share. FinishInit marks a manager
 * ready and then wakes the continuations WhenInited left on it. SaveNetText drops an unchanged
 * text and hands a changed one to the save manager, with a callback that lets a failed text be
 * written again.
 */
#include "core/save/INetHandler.h"

#include "engine/core/Log.h"

#include <utility>

namespace LumoFrameWork
{

INetHandler::INetHandler() = default;

INetHandler::~INetHandler() = default;

engine::Signal<INetHandler>& INetHandler::InitFinishEvent()
{
    return m_InitFinishEvent;
}

bool INetHandler::Inited() const
{
    return m_Inited;
}

void INetHandler::SetInited(bool value)
{
    m_Inited = value;
}

void INetHandler::WhenInited(INetHandler* other, engine::Action<> continuation)
{
    if (!continuation) return;
    if (other == nullptr)
    {
        // Waiting for a manager that does not exist would stop start-up for good.
        engine::Log::Error("INetHandler.WhenInited: the manager to wait for is missing; going on at once");
        continuation();
        return;
    }
    if (other->Inited())
        continuation();
    else
        other->InitFinishEvent().Add(std::move(continuation));
}

void INetHandler::FinishInit(const engine::Action<>& callBack)
{
    // Set before the event is raised, so a subscriber that calls WhenInited on this manager runs
    // at once instead of joining an event already under way.
    SetInited(true);
    m_InitFinishEvent.Invoke();
    if (callBack) callBack();
}

bool INetHandler::SaveNetText(SaveMgr* saveMgr, GameEnum::NetType kind, std::string text)
{
    if (saveMgr != nullptr) saveMgr->DeliverFailures();
    if (lastSaveSt && *lastSaveSt == text) return false;
    if (saveMgr == nullptr)
    {
        engine::Log::Error("INetHandler.SaveNetData: no save manager; record kind " +
                           std::to_string(static_cast<std::int32_t>(kind)) + " not saved");
        return false;
    }
    lastSaveSt = std::move(text);
    // SaveNetRecord sets it again when the text is a record's.
    m_SavedFingerprint.clear();
    // If write 1 fails after write 2 was handed over, 1 no longer equals m_SaveSerial and the text
    // of write 2 stays remembered.
    const std::uint64_t serial = ++m_SaveSerial;
    const engine::Handle<INetHandler> self = m_Lifetime.Watch(this);
    saveMgr->Save(GameHelper::GetSaveUrl(kind), *lastSaveSt,
                  [self, serial](const std::string&)
                  {
                      INetHandler* handler = self.Get();
                      if (handler != nullptr && handler->m_SaveSerial == serial) handler->lastSaveSt.reset();
                  });
    // True means handed over, not stored.
    return true;
}

} // namespace LumoFrameWork
