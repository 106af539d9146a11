#pragma once

#include "core/injection/IInjectable.h"
#include "core/injection/ObjectRef.h"
#include "core/states/GameState.h"

#include <memory>

class PlayStage;

namespace Injection
{
class Context;
class Injector;
} // namespace Injection

namespace LumoFrameWork
{
class AssetMgr;
class IResLoader;

// The state the game is played in from the end of loading to exit: makes the battle stage and
// forwards the world's frame to it.
class GamePlayState : public GameState, public Injection::IInjectable
{
public:
    GamePlayState();
    ~GamePlayState() override;

    void InjectMembers(Injection::Injector& injector) override;

    void Entry() override;
    void Exit() override {}
    void Update() override;
    void Dispose() override;
    // Makes the battle stage and starts it.
    void Execute() override;

    void InitInject(Injection::ObjectRef) {}
    void InitInjectAndInstall(Injection::ObjectRef obj);

    Injection::Context* context = nullptr;
    AssetMgr* assetMgr = nullptr;
    ::PlayStage* playStage = nullptr;
    IResLoader* loader = nullptr;
    std::unique_ptr<Injection::Injector> injector;
};

} // namespace LumoFrameWork
