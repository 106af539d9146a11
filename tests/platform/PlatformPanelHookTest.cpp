/*
 * Builds one panel over a view with two ad icons, one of them below an inactive object, and checks
 * what a registered PlatformPanelHook adds to that panel. The hook fills in the player, the
 * payment gate and the ad gate, and it swaps the ad icons once the player owns the skip-all-ads
 * reward. The hook has to be registered before the panel is made, and the view injected before the
 * panel mediates it.
 */
#include "PayFixture.h"

#include "platform/PlatformPanelHook.h"
#include "platform/SkipAdIconComp.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIContent.h"
#include "support/GameRunReset.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class PlatformPanelHookTest : public platform_test::PayFixture
{
protected:
    void SetUp() override
    {
        // The atlases are content of the UI's asset types.
        engine::UIContent::Register();
        PayFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // again here. The members then stay null, which is why TearDown tests the panel and the
        // hook before using them.
        if (IsSkipped()) return;
        m_Hook = std::make_shared<PlatformPanelHook>();
        UIBasePanel::AddHook(m_Hook);
        engine::GameObject* root = engine::GameObject::Create("HookView");
        m_View = root->AddComponent<UIViewBase>();
        Injection::Injector(Context()).Inject(m_View);
        m_Shown = AdIcon(root, "AdIcon");
        engine::GameObject* hidden = engine::GameObject::Create("Hidden", root);
        m_Hidden = AdIcon(hidden, "AdIcon");
        // Deactivated only after its icon is built, so m_Hidden is an icon that a search limited
        // to active objects would miss.
        hidden->SetActive(false);
        m_Panel = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
        m_Panel->Mediate(m_View);
        RunFrames(1);
    }
    void TearDown() override
    {
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        // The hook is registered on the class, not on the one panel, so it would carry over into
        // later tests. Removal goes by raw pointer, so m_Hook is let go only afterwards.
        if (m_Hook) UIBasePanel::RemoveHook(m_Hook.get());
        m_Hook.reset();
        GameHelper::ClearAtlasCache();
        PayFixture::TearDown();
    }

    static engine::Image* AdIcon(engine::GameObject* parent, const char* name)
    {
        engine::GameObject* icon = engine::GameObject::Create(name, parent);
        auto* image = icon->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Placeholder("ad", engine::Color::White(), {10, 10}));
        icon->AddComponent<SkipAdIconComp>();
        return image;
    }
    static std::string SpriteName(const engine::Image* image)
    {
        return image->Sprite() ? image->Sprite()->Name() : std::string("<none>");
    }

    std::shared_ptr<PlatformPanelHook> m_Hook;
    UIViewBase* m_View = nullptr;
    engine::Image* m_Shown = nullptr;
    engine::Image* m_Hidden = nullptr;
    std::unique_ptr<UIBasePanel> m_Panel;
};

TEST_F(PlatformPanelHookTest, PanelsGetThePlayerAndTheGate)
{
    EXPECT_EQ(m_Panel->_userMgr, &User());
    EXPECT_EQ(m_Panel->payMgr, &Gate());
    EXPECT_EQ(m_Panel->adGate, static_cast<IPanelAdGate*>(&Gate()));
}

TEST_F(PlatformPanelHookTest, APanelsRewardAdGoesThroughThePaymentGate)
{
    // Skip-all-ads owned: the gate grants at once, without an ad.
    User().AddReward(1024, 1, true);
    // Both the event and the callback write here, so the final comparison fixes their order as
    // well as their number: the success event comes first, then the callback with true.
    std::vector<std::string> journal;
    engine::Connection success =
        LumoFrameWork::EventManager::PlayAdSuccessEvent.Connect([&journal] { journal.push_back("success"); });
    EXPECT_TRUE(m_Panel->PlayRewardAd("page", "tag",
                                      [&journal](bool ok) { journal.push_back(ok ? "true" : "false"); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"success", "true"}));
}

TEST_F(PlatformPanelHookTest, AdIconsTurnIntoTheNoAdIconOnceSkipAllAdsIsOwned)
{
    m_Panel->InitFinish();
    ASSERT_NE(m_View->loader, nullptr);
    ASSERT_NE(m_View->GetSprite(m_Panel->skipAdIconId, GameEnum::AtlasType::Icon), nullptr);
    // Passing true takes in inactive objects. The count of 2 is the shown icon plus the one below
    // Hidden, so the checks below cover both.
    ASSERT_EQ(m_View->GetGameObject()->GetComponentsInChildren<SkipAdIconComp>(true).size(), 2u);
    EXPECT_EQ(SpriteName(m_Shown), "ad") << "not owned: the ad icons stay";
    EXPECT_EQ(SpriteName(m_Hidden), "ad");

    // Bought while the panel lives: every icon, hidden ones too, changes at once.
    User().AddReward(1024, 1, true);
    // The atlas sprite is named by its id in decimal, so an id of 15 would give the name "15".
    const std::string noAd = std::to_string(m_Panel->skipAdIconId);
    EXPECT_EQ(SpriteName(m_Shown), noAd);
    EXPECT_EQ(SpriteName(m_Hidden), noAd);

    // Owned already when a panel is built: its icons change as it finishes building.
    m_Shown->SetSprite(engine::Sprite::Placeholder("ad", engine::Color::White(), {10, 10}));
    // The same panel finishes building a second time, in place of a new one. The reward is owned
    // by now and the shown icon was just set back to "ad", so only this call can change it.
    m_Panel->InitFinish();
    EXPECT_EQ(SpriteName(m_Shown), noAd);
}

} // namespace
