#pragma once

#include <string>

// The shared face of the strengthened and the factor attributes: a name, the current factor and
// its two display texts. The base keeps them in plain members; the models override the getters.
class AttributionBase
{
public:
    virtual ~AttributionBase() = default;

    AttributionBase(const AttributionBase&) = delete;
    AttributionBase& operator=(const AttributionBase&) = delete;

    virtual std::string Name() const;
    virtual void SetName(std::string value);
    virtual double NowFactor() const;
    virtual void SetNowFactor(double value);
    virtual std::string NowFactorStr() const;
    virtual void SetNowFactorStr(std::string value);
    virtual std::string ShowNowFactorStr() const;
    virtual void SetShowNowFactorStr(std::string value);

protected:
    AttributionBase() = default;

private:
    std::string m_Name;
    double m_NowFactor = 0.0;
    std::string m_NowFactorStr;
    std::string m_ShowNowFactorStr;
};
