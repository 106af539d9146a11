#pragma once

#include "core/GameEnum.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/SaveMgr.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace LumoFrameWork
{

// The base of every persisted manager: one record kind, loaded when the manager is made and
// written back whenever its text has changed. The protected helpers are the shared pattern:
//
//   void InitNetData(engine::Action<> callBack) override
//   {
//       LoadNetRecord<NetMap>(m_SaveMgr, GameEnum::NetType::MapMgr, [this, callBack](NetMap& record) {
//           m_Record = std::move(record);
//           WhenInited(m_UnLockMgr, [this, callBack] { FinishInit(callBack); });
//       });
//   }
//   void SaveNetData() override
//   {
//       if (m_Record) SaveNetRecord(m_SaveMgr, GameEnum::NetType::MapMgr, *m_Record);
//   }
class INetHandler
{
public:
    INetHandler();
    virtual ~INetHandler();
    INetHandler(const INetHandler&) = delete;
    INetHandler& operator=(const INetHandler&) = delete;

    // Raised once the manager is ready; others that wait for it append themselves.
    virtual engine::Signal<INetHandler>& InitFinishEvent();
    virtual bool Inited() const;
    virtual void SetInited(bool value);
    // Loads the record and makes the manager ready; callBack (may be empty) runs at the end.
    virtual void InitNetData(engine::Action<> callBack) = 0;
    // Writes the record when its text changed since the last write.
    virtual void SaveNetData() = 0;

protected:
    // The text last handed to the save manager; none at start, so the first save writes.
    std::optional<std::string> lastSaveSt;

    // Runs the continuation now when other is ready, otherwise appends it to other's
    // init-finished event (after those already there).
    static void WhenInited(INetHandler* other, engine::Action<> continuation);
    // Inited = true, then the init-finished event when it has subscribers, then callBack.
    void FinishInit(const engine::Action<>& callBack);

    // Loads this manager's record kind; onLoaded gets the record (its defaults when nothing was
    // stored). A failed load goes to onFailed when given, else onLoaded gets a default record
    // (which the backend will not save over what it could not load). Nothing is called once
    // the manager is gone.
    template <class TRecord>
    void LoadNetRecord(SaveMgr* saveMgr, GameEnum::NetType kind, engine::Action<TRecord&> onLoaded,
                       SaveMgr::TextCallback onFailed = {})
    {
        const engine::Handle<INetHandler> self = m_Lifetime.Watch(this);
        engine::Action<TRecord&> loaded = [self, onLoaded](TRecord& record)
        {
            if (self) onLoaded(record);
        };
        SaveMgr::TextCallback failed;
        if (onFailed)
            failed = [self, onFailed](const std::string& error)
            {
                if (self) onFailed(error);
            };
        if (saveMgr == nullptr)
        {
            const std::string why = "INetHandler: no save manager to load record kind " +
                                    std::to_string(static_cast<std::int32_t>(kind));
            engine::Log::Error(why);
            if (failed)
                failed(why);
            else
            {
                TRecord fallback{};
                loaded(fallback);
            }
            return;
        }
        saveMgr->LoadAsync<TRecord>(GameHelper::GetGetUrl(kind), loaded, failed);
    }

    // Serialises the record and writes it when the text differs from lastSaveSt. True when a
    // write was started. A record whose fingerprint is that of the last text written is not
    // serialised at all.
    template <class TRecord>
    bool SaveNetRecord(SaveMgr* saveMgr, GameEnum::NetType kind, const TRecord& record)
    {
        // A late failure of the last write forgets lastSaveSt first, so this pass writes again.
        if (saveMgr != nullptr) saveMgr->DeliverFailures();
        RecordJson::Fingerprint(record, m_Fingerprint);
        if (lastSaveSt && m_Fingerprint == m_SavedFingerprint) return false;
        std::string text = RecordJson::ToText(record, lastSaveSt ? lastSaveSt->size() + 64 : 0);
        const bool same = lastSaveSt && *lastSaveSt == text;
        const bool started = SaveNetText(saveMgr, kind, std::move(text));
        // lastSaveSt is now the text of this record.
        if (started || same) m_SavedFingerprint.swap(m_Fingerprint);
        return started;
    }
    // The same for a record text made by the manager itself. A failed write forgets lastSaveSt,
    // so the next save tries again.
    bool SaveNetText(SaveMgr* saveMgr, GameEnum::NetType kind, std::string text);

private:
    engine::Signal<INetHandler> m_InitFinishEvent;
    bool m_Inited = false;
    // The fingerprint of the record whose text is lastSaveSt (empty when unknown), and the
    // buffer the next one is made in.
    std::string m_SavedFingerprint;
    std::string m_Fingerprint;
    // Counts the writes handed over, so a late failure only forgets the text it was about.
    std::uint64_t m_SaveSerial = 0;
    // Lets callbacks that outlive the manager see that it is gone.
    engine::LifetimeGuard m_Lifetime;
};

} // namespace LumoFrameWork
