/*
 * Runs on top of the hub fixture and adds two listeners, one collecting tip texts and one counting
 * factor changes. They are connected once the hub is up and dropped before it goes down. Tests
 * open a screen with OpenScreen, ask Shown whether it stayed open, and use FindRelic when they
 * need an unlocked relic.
 */
#pragma once

// The relic and trait screens on the booted game: opened as the hub opens them, tapped through
// the event system, the tips and factor changes they raise recorded.

#include "app/HubFixture.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicInfoPanel.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/text/MyText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hub_test
{

class RelicScreensTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        m_Tips = LumoFrameWork::EventManager::TipEvent.Connect([this](const std::string& tip)
                                                               { tips.push_back(tip); });
        user = Get<UserMgr>();
        ASSERT_NE(user, nullptr);
        m_Factors = user->OnFactorChangeEvent.Connect([this] { ++factorChanges; });
    }
    void TearDown() override
    {
        // Both handlers write to members of this object, so they go before the base class takes
        // the game down.
        m_Factors.Disconnect();
        m_Tips.Disconnect();
        HubFixture::TearDown();
    }

    template <class T> T* OpenScreen(std::shared_ptr<PanelParamBase> param)
    {
        UI()->OpenPanel<T>(std::move(param));
        // The frames let the opening finish. The panel returned may still be closed, as a screen
        // can refuse its parameter; Shown tells the two apart.
        RunFrames(40);
        return UI()->GetPanel<T>();
    }
    template <class T> bool Shown() const
    {
        T* panel = UI()->GetPanel<T>();
        return panel != nullptr && UI()->IsOpen(panel);
    }
    // A missing text gives a marker, so it cannot pass for an empty one.
    static std::string Text(const MyText* text) { return text != nullptr ? text->Text() : "<none>"; }
    static std::string Localized(int id) { return LocalizationExtensions::GetLocalizedString(id); }

    // Finds the first relic (group 0) for its price.
    RelicItemInfo* FindRelic()
    {
        // The points are set to exactly the price before it is paid, so the player's earlier
        // balance plays no part.
        user->SetRelicPoint(user->CurFindRelicCost);
        user->Cost(RelicInfoPanel::RelicPointRewardId, user->CurFindRelicCost);
        return user->LotteryRelic();
    }

    UserMgr* user = nullptr;
    std::vector<std::string> tips;
    int factorChanges = 0;

private:
    engine::Connection m_Tips;
    engine::Connection m_Factors;
};

} // namespace hub_test
