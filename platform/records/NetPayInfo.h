#pragma once

#include "core/save/RecordFields.h"
#include "platform/records/NetPayOrder.h"

#include <string>
#include <vector>

// The payment gate's record (kind 19).
struct NetPayInfo
{
    // The product id of every successful store purchase, in the order bought (a history; a
    // product bought twice is listed twice).
    std::vector<std::string> buys;
    // Every paid purchase by transaction id, whether its goods are granted yet.
    std::vector<NetPayOrder> orders;

    RECORD_FIELDS(NetPayInfo, buys, orders)
};
