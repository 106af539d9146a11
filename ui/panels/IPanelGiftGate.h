#pragma once

#include <cstdint>

// What the panels' gift buttons call: the gift packs of the live operations, which the UI
// cannot name. The live operations' panel hook fills each panel's gate.
class IPanelGiftGate
{
public:
    virtual ~IPanelGiftGate() = default;

    // Buys (or takes, for a free pack) the pack of that id; false when it was refused at once.
    virtual bool PayGift(std::int32_t giftId) = 0;
    // The monthly card is running (its offer is not made then).
    virtual bool MonthlyIsEffecting() const = 0;
};
