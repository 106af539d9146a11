#pragma once

#include <string>

class GiftItemInfo;
class RewardInfo;
class RewardItem;
class UIViewBase;

// What every gift card shows of a pack, in one place for the shelves and the pop-up offer.
namespace GiftCardFill
{

// The localised name, then "(", the purchases left, "/", the buy limit, ")".
std::string Title(const GiftItemInfo& info);
// "$" and the price.
std::string Price(const GiftItemInfo& info);
// Not sold out, and a free pack only once it is free to take.
bool CanBuy(const GiftItemInfo& info);
// A reward cell: frame and icon from the Icon atlas of the card's view, the count after "X",
// no description; a tap shows the reward's tip. info must outlive the cell's use (the pack's
// own lines do).
void Bind(RewardItem& cell, RewardInfo& info, const UIViewBase* view);

} // namespace GiftCardFill
