#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <string>
#include <vector>

class BlessingMgr;
class BlessingPanelView;

// The blessing screen: each blessing with its level, bonus and ad button (or the minutes it
// still runs), and the tier of all ads watched. It follows the blessing manager for its whole
// life (panels are cached, so a hidden screen keeps itself up to date).
//
// The blessing manager is required: without it InitFinish logs the miss, nothing is wired and
// each open closes the screen again.
class BlessingPanel : public CenterScaleOpenPanel
{
public:
    static constexpr const char* AdPage = "祝福";
    static constexpr std::int32_t AtkTextId = 10096;
    static constexpr std::int32_t HpTextId = 10097;

    explicit BlessingPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void InitFinish() override;
    // A parameter of another screen (or none) closes the screen again.
    void Open(Param param, engine::Action<> callBack) override;
    void Refresh(Param param) override;
    void Dispose() override;

    BlessingPanelView* TypedView() const;
    // A BlessingPanelParam, or the plain base that the hub's side buttons hand over.
    static bool UsableParam(const Param& param);

    void RefreshInfos();
    void RefreshTotalAds();
    // The ad tag of a blessing; "" for another id.
    static std::string GetIdName(std::int32_t id);
    // A rewarded ad for the blessing when it can still take one today; it starts once the ad
    // was watched.
    void OnBlessItemClick(std::int32_t id);
    void OnCloseBtnClick();

    BlessingPanelView* view = nullptr;
    BlessingMgr* blessingMgr = nullptr;

    // Registers the panel class by its name, which the hub opens it by.
    static void Register();

private:
    // Set by InitFinish once the view and the blessing manager are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
