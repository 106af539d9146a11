#pragma once

#include "core/save/RecordFields.h"

#include <string>

// One paid store purchase as the gate knows it, by the store's transaction id. Its goods are
// granted once: granted is set in the same save pass that stores the goods, and the store is
// told to stop delivering the purchase only after that pass is on disk.
struct NetPayOrder
{
    std::string transactionId;
    std::string productId;
    bool granted = false;

    RECORD_FIELDS(NetPayOrder, transactionId, productId, granted)
};
