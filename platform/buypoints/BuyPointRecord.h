#pragma once

// The base of every tracking-point record class, so one operation takes any of them (or none).
// The records themselves are plain data: public members in their event's order, no behaviour.
class BuyPointRecord
{
public:
    virtual ~BuyPointRecord() = default;

protected:
    BuyPointRecord() = default;
    BuyPointRecord(const BuyPointRecord&) = default;
    BuyPointRecord& operator=(const BuyPointRecord&) = default;
    BuyPointRecord(BuyPointRecord&&) = default;
    BuyPointRecord& operator=(BuyPointRecord&&) = default;
};
