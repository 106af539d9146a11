#pragma once

#include <string>

namespace sdk
{

// A product as the store hands it out: its definition, its store details and, once bought,
// the purchase's transaction id and receipt.
struct StoreProduct
{
    std::string definitionId;
    std::string name;
    double localizedPrice = 0.0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    // Set on a bought product.
    std::string transactionId;
    // {"Store", "TransactionID", "Payload": JSON text of {"json": the store's receipt data,
    // "signature"}}.
    std::string receipt;
};

// Status codes of the store's answers: 0 is success, every other value a failure described by
// the answer's message.
enum class StoreStatus
{
    Success = 0,
    Cancelled = 1,
    Failed = 2,
    // Paid later, outside the game (a deferred payment); nothing is delivered now.
    Pending = 3,
    NotInitialized = 4,
    ProductUnavailable = 5,
    ServicesUnavailable = 6,
};

} // namespace sdk
