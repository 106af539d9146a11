#pragma once

#include <functional>
#include <string>
#include <string_view>

// The bad values found in one stored record while it is read into its models. Each is logged with
// the record, the member and what is used instead; before the first of them is replaced, the
// record's stored text is kept aside (keepAside), so the value read is never lost.
class RecordCheck
{
public:
    RecordCheck() = default;
    RecordCheck(std::string record, std::function<void()> keepAside);

    // "<record>: member <member> <problem>; <instead>".
    void Report(std::string_view member, std::string_view problem, std::string_view instead);
    int Count() const { return m_Count; }

private:
    std::string m_Record;
    std::function<void()> m_KeepAside;
    int m_Count = 0;
};
