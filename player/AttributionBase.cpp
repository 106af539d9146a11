/*
 * Stores the name, factor and display texts as independent values, with setters that neither check
 * nor derive anything.
 */
#include "player/AttributionBase.h"

#include <utility>

std::string AttributionBase::Name() const
{
    return m_Name;
}

void AttributionBase::SetName(std::string value)
{
    m_Name = std::move(value);
}

double AttributionBase::NowFactor() const
{
    return m_NowFactor;
}

// Both texts stay as they were: after SetNowFactor(1.5) they still show the old factor until their
// own setters run.
void AttributionBase::SetNowFactor(double value)
{
    m_NowFactor = value;
}

std::string AttributionBase::NowFactorStr() const
{
    return m_NowFactorStr;
}

void AttributionBase::SetNowFactorStr(std::string value)
{
    m_NowFactorStr = std::move(value);
}

std::string AttributionBase::ShowNowFactorStr() const
{
    return m_ShowNowFactorStr;
}

void AttributionBase::SetShowNowFactorStr(std::string value)
{
    m_ShowNowFactorStr = std::move(value);
}
