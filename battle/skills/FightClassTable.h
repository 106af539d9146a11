#pragma once

#include "battle/skills/IFightSkill.h"

#include <memory>
#include <string>
#include <vector>

// A fixed list of fighter classes by name, registered with IFightSkill as one.
class FightClassTable
{
public:
    struct Entry
    {
        const char* className;
        IFightSkill::Factory factory;
    };

    template <class T> static Entry Make(const char* className)
    {
        return {className, [] { return std::unique_ptr<IFightSkill>(std::make_unique<T>()); }};
    }

    explicit FightClassTable(std::vector<Entry> entries);

    // Registers each class not registered yet; safe to call again.
    void Register() const;
    // Takes out every class of the list.
    void Unregister() const;
    // The class names in list order.
    const std::vector<std::string>& ClassNames() const { return m_Names; }

private:
    std::vector<Entry> m_Entries;
    std::vector<std::string> m_Names;
};
