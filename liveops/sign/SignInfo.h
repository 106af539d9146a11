#pragma once

#include <cstdint>

class ArtResourceTable;
class RewardTable;
class SignTable;
struct NetSignInfo;

// One day of the sign-in calendar: its row, its reward's rows and its saved entry.
class SignInfo
{
public:
    // entry points into the record's list, which is complete before any day is built and never
    // grows afterwards.
    SignInfo(const SignTable* table, const RewardTable* rewardTable, const ArtResourceTable* artTable,
             NetSignInfo* entry, std::int32_t rewardType);

    const SignTable* Table = nullptr;
    const RewardTable* SignRewardTable = nullptr;
    // May be missing: the cell then shows no icon.
    const ArtResourceTable* ArtSignRewardTable = nullptr;
    bool CanSign = false;
    bool isHero = false;
    bool isGem = false;

    std::int32_t Id() const;
    bool Signed() const;
    // CanSign = this is the open day and it is not signed.
    void Update(std::int32_t signId);
    void Sign();

private:
    NetSignInfo* m_Entry = nullptr;
};
