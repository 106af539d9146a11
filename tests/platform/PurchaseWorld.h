#pragma once

#include "HookedPayChannel.h"
#include "player/PlayerFixture.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "core/save/UserMsg.h"
#include "platform/IAPService.h"
#include "platform/PayMgr.h"
#include "platform/RuntimePlatform.h"
#include "platform/SDKPayChannel.h"
#include "sdk/SdkRegistry.h"
#include "sdk/store/StandInStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform_test
{

// One run of the game's purchase path on a data folder, outside any test fixture, so a forked
// child can run it and be killed: the real content tables, the stored settings of the folder,
// UserMgr and PayMgr on the local save backend, and the store-purchase service on the stand-in
// store of the same settings, reached as the game reaches it (SDKPayChannel).
// The save-all event saves every manager, as the world does; the goods granter adds
// GrantedGems gems per grant and, as the game's granters do, saves the player record itself
// (GrantAndSave). Up() is false when something could not start.
class PurchaseWorld
{
public:
    static constexpr std::int32_t GemsReward = 1006;
    static constexpr double GrantedGems = 100.0;
    static constexpr const char* Guid = "player-1";

    explicit PurchaseWorld(const std::filesystem::path& folder) : m_App(12345)
    {
        LumoFrameWork::GameConfig::ShowVerify = false;
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
        if (!engine::ContentSystem::Initialize(player_test::PlayerContent())) return;
        m_ContentUp = true;
        if (!m_Settings.Open(folder / "settings.db")) return;
        LumoFrameWork::UserMsg::Guid = Guid;
        m_SaveMgr.Init(LumoFrameWork::SaveType::Local,
                       std::make_unique<LumoFrameWork::LocalSave>(m_Settings, Guid));
        m_Timer = std::make_unique<LumoFrameWork::Timer>();
        m_Audio = std::make_unique<AudioMgr>();
        m_Context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, m_Timer.get(), m_Audio.get()});
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
        m_Audio->InjectMembers(injector);
        player_test::RegisterTestChapters();
        bool listed = false;
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        if (!RunUntil([&listed] { return listed; }, 600)) return;
        LocalizationExtensions::SetSource(&m_Texts);
        m_Host =
            engine::GameObject::Create("PurchaseWorldHost")->AddComponent<player_test::PlayerRoutineHost>();
        m_SaveAll = LumoFrameWork::EventManager::GameExitEvent.Connect(
            [this]
            {
                if (BeforeSaveAll) BeforeSaveAll();
                if (m_User) m_User->SaveNetData();
                if (m_Pay) m_Pay->SaveNetData();
            });

        m_User = std::make_unique<UserMgr>();
        m_Context.Install(m_User.get());
        injector.Inject(m_User.get());
        m_User->routineHost = m_Host;
        m_User->InitNetData({});
        if (!RunUntil([this] { return m_User->Inited(); }, 2000)) return;

        sdk::SdkRegistry::Reset();
        sdk::SdkRegistry::Install(std::make_unique<sdk::StandInStore>(folder, m_Settings));
        m_Store = std::make_unique<IAPService>(m_Settings, RuntimePlatform::Android);
        m_SdkChannel = std::make_unique<SDKPayChannel>(*m_Store);
        m_Channel = std::make_unique<HookedPayChannel>(*m_SdkChannel);
        m_Pay = std::make_unique<PayMgr>();
        m_Context.Install(m_Pay.get());
        injector.Inject(m_Pay.get());
        m_Pay->storedSettings = &m_Settings;
        m_Pay->SetChannel(m_Channel.get());
        m_Pay->SetGoodsGranter(
            [this](const std::string&)
            {
                ++Grants;
                GrantAndSave();
                return true;
            });
        m_Pay->InitNetData({});
        if (!RunUntil([this] { return m_Pay->Inited(); }, 600)) return;

        // The store starts as the game starts it; what it kept is delivered once it answered.
        engine::Task<bool> started = m_Store->Init({"gift_1"});
        if (!RunUntil([&started] { return started.IsDone(); }, 600)) return;
        RunFrames(2);
        m_Up = true;
    }

    ~PurchaseWorld()
    {
        m_SaveAll.Disconnect();
        if (m_Pay) m_Pay->Dispose();
        m_Channel.reset();
        m_SdkChannel.reset();
        m_Store.reset();
        sdk::SdkRegistry::Reset();
        if (m_User) m_User->Dispose();
        LocalizationExtensions::SetSource(nullptr);
        RewardInfo::allTables.clear();
        if (m_Audio) m_Audio->Dispose();
        if (m_Timer) m_Timer->Dispose();
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        m_SaveMgr.Dispose();
        m_Settings.Close();
        if (m_ContentUp) engine::ContentSystem::Shutdown();
        LumoFrameWork::UserMsg::Guid.clear();
        LumoFrameWork::GameConfig::ShowVerify = true;
    }

    bool Up() const { return m_Up; }
    UserMgr& User() { return *m_User; }
    PayMgr& Gate() { return *m_Pay; }
    HookedPayChannel& Channel() { return *m_Channel; }
    sdk::IStoreSdk& Store() { return sdk::SdkRegistry::Store(); }
    engine::StoredSettings& Settings() { return m_Settings; }

    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // Saves every manager and waits until it is on disk, as the program does at its end.
    void SaveAndWait()
    {
        LumoFrameWork::EventManager::GameExitEvent.BroadCastEvent();
        m_Settings.WaitCommitted();
    }

    // What a granter of the game does: credits the goods and saves the player record on its
    // own; then waits for the writer, as if it had woken between this save and the next.
    void GrantAndSave()
    {
        m_User->AddReward(GemsReward, GrantedGems, true);
        m_User->SaveNetData();
        m_Settings.WaitCommitted();
    }

    // Runs at the start of each save-all pass.
    std::function<void()> BeforeSaveAll;
    int Grants = 0;

private:
    void Frame()
    {
        m_App.RunFrames(1);
        if (m_Timer) m_Timer->Update();
    }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    LumoFrameWork::SaveMgr m_SaveMgr;
    LumoFrameWork::AssetMgr m_AssetMgr;
    TableManager m_Tables;
    std::unique_ptr<LumoFrameWork::Timer> m_Timer;
    std::unique_ptr<AudioMgr> m_Audio;
    Injection::Context m_Context;
    player_test::PlayerTexts m_Texts;
    player_test::PlayerRoutineHost* m_Host = nullptr;
    std::unique_ptr<UserMgr> m_User;
    std::unique_ptr<IAPService> m_Store;
    std::unique_ptr<SDKPayChannel> m_SdkChannel;
    std::unique_ptr<HookedPayChannel> m_Channel;
    std::unique_ptr<PayMgr> m_Pay;
    engine::Connection m_SaveAll;
    bool m_ContentUp = false;
    bool m_Up = false;
};

} // namespace platform_test
