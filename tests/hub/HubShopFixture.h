#pragma once

#include "liveops/gift/GiftFixture.h"

#include "core/assets/IResLoader.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "hub/HubComponentTypes.h"
#include "hub/HubGiftShelves.h"
#include "hub/HubShopPage.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/lottery/LotteryMgr.h"
#include "platform/PlatformComponentTypes.h"
#include "screens/ScreensComponentTypes.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"
#include "ui/startup/UIComponentTypes.h"
#include "support/Tap.h"
#include "ui/widgets/pages/MenuContentItem.h"

#include <memory>
#include <string>
#include <vector>

namespace hub_test
{

using panels_test::AnsweringAdGate;

// The shop page of the hub's template on the real content, over the draws, the gift packs and
// the payment gate on a fake store: a plain panel and view stand for the hub's, the two shop
// sections are bound to them, and taps go through the event system on the 1080 x 1920 screen.
// Only the shop tab under test is active (as the tab control shows one).
class HubShopFixture : public liveops_test::GiftFixture
{
public:
    static constexpr const char* ShopRoot = "Panel/Bottom/MenuContent/ShopMenu/Page";

    HubShopFixture()
    {
        m_Managers.push_back({0,
                              "LotteryMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<LotteryMgr>(); },
                              {}});
    }

protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        ScreensComponentTypes::Register();
        PlatformComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        HubComponentTypes::Register();
        GiftFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        MakeHub();
    }

    void TearDown() override
    {
        DropHub();
        GiftFixture::TearDown();
    }

    // The hub's template with the shop sections bound, on the shop page (index 4).
    void MakeHub()
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("MainPanel");
        ASSERT_NE(handle.Result(), nullptr);
        m_Root = engine::Instantiate(*handle.Result());
        handle.Release();
        ASSERT_NE(m_Root, nullptr);
        // The first scene shows the hub's object once it is placed.
        m_Root->SetActive(true);
        m_View = m_Root->GetComponent<UIViewBase>();
        if (m_View == nullptr) m_View = m_Root->AddComponent<UIViewBase>();
        Injection::Injector(Context()).Inject(m_View);
        auto param = std::make_shared<PanelParamBase>();
        m_Panel = UIBasePanel::Make<UIBasePanel>(param, &Context());
        m_Panel->adGate = &m_Ads;
        m_Panel->giftGate = &Gifts();
        m_Panel->Mediate(m_View);
        if (m_Loader != nullptr) m_View->loader = m_Loader;
        m_Shop = std::make_unique<HubShopPage>();
        Injection::Injector(Context()).Inject(m_Shop.get());
        m_Gifts = std::make_unique<HubGiftShelves>();
        Injection::Injector(Context()).Inject(m_Gifts.get());
        engine::Transform* shop = m_Root->GetTransform()->Find(ShopRoot);
        ASSERT_NE(shop, nullptr);
        m_Shop->Bind(*m_Panel, *m_View, shop, [this] { return m_Page; });
        m_Gifts->Bind(*m_Panel, *m_View, shop);
        ShowTab("DrawTab");
        // The page's drawer up, as its bottom button leaves it: shown and where a finger finds it.
        auto* drawer = shop->GetGameObject()->GetComponent<MenuContentItem>();
        ASSERT_NE(drawer, nullptr);
        drawer->Show(true);
        RunFrames(40);
    }

    void DropHub()
    {
        if (m_Gifts) m_Gifts->Dispose();
        if (m_Shop) m_Shop->Dispose();
        m_Gifts.reset();
        m_Shop.reset();
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        if (m_Root != nullptr) engine::GameObject::Destroy(m_Root);
        m_Root = nullptr;
        m_View = nullptr;
        RunFrames(1);
    }

    // Only that tab of the shop page shows.
    void ShowTab(const std::string& name)
    {
        engine::Transform* tabs = Find("Slider/Content");
        ASSERT_NE(tabs, nullptr);
        for (engine::GameObject* tab : tabs->GetGameObject()->Children())
            tab->SetActive(tab->Name() == name);
        RunFrames(2);
    }

    // A part under the shop page root.
    engine::Transform* Find(const std::string& path) const
    {
        return m_Root != nullptr ? m_Root->GetTransform()->Find(std::string(ShopRoot) + "/" + path) : nullptr;
    }

    void TapOn(const engine::Component* part)
    {
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->GetGameObject()->ActiveInHierarchy())
            << part->GetGameObject()->Name() << " is hidden";
        testing_support::TapCentre(App().Backend(), part);
        RunFrames(70); // the tap, the tweens and the button's cooldown
    }

    LotteryMgr& Draws() { return *Extra<LotteryMgr>(); }
    LotteryItem& Pool(std::int32_t pool) { return *Draws().GetLotteryItem(pool); }

    // The error lines that hold part.
    int LoggedCount(const std::string& part) const
    {
        int count = 0;
        for (const std::string& line : m_Errors)
            if (line.find(part) != std::string::npos) ++count;
        return count;
    }

    engine::GameObject* m_Root = nullptr;
    UIViewBase* m_View = nullptr;
    std::unique_ptr<UIBasePanel> m_Panel;
    std::unique_ptr<HubShopPage> m_Shop;
    std::unique_ptr<HubGiftShelves> m_Gifts;
    AnsweringAdGate m_Ads;
    // The view's loader when set (before MakeHub).
    LumoFrameWork::IResLoader* m_Loader = nullptr;
    int m_Page = HubShopPage::ShopPageIndex;
};

} // namespace hub_test
