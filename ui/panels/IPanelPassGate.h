#pragma once

// What the panels' battle-pass buy button calls: the battle pass of the live operations, which
// the UI cannot name. The live operations' panel hook fills each panel's gate.
class IPanelPassGate
{
public:
    virtual ~IPanelPassGate() = default;

    // Buys the pass's paid track through the store; an owned track is not offered to the store
    // again, and a pass without a price shows its tip.
    virtual void PayPass() = 0;
};
