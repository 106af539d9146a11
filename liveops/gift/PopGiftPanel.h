#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/UIBasePanel.h"

#include <cstdint>
#include <vector>

class GiftItem;
class GiftItemInfo;
class GiftMgr;
class PopGiftPanelView;

// The pop-up gift offer: one pack of the page Gift on the card of its style. GiftMgr credits and
// saves a purchase at once (once per transaction); the screen shows. It follows the packs for
// its whole life (panels are cached) and lets go at disposal. A parameter that is no
// PopGiftPanelParam keeps the pack last offered.
class PopGiftPanel : public UIBasePanel
{
public:
    explicit PopGiftPanel(Param param);

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Refresh(Param param) override;
    void Dispose() override;

    PopGiftPanelView* TypedView() const;
    // Shows the pack giftId on its card; no card for a pack the page Gift does not hold.
    void RefreshView();

    GiftMgr* giftMgr = nullptr;
    std::int32_t giftId = -1;

private:
    void TakeParam(const Param& param);
    void ShowPreview(PopGiftPanelView& view, const GiftItemInfo& pack, GiftItem* card);

    std::vector<engine::Connection> m_Connections;
};
