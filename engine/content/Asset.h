#pragma once

#include <string>

namespace engine
{

// Base of everything the content system loads. The address and the catalog's type name are
// stamped by the content system (AssetFactory) when the loader returns.
class Asset
{
public:
    virtual ~Asset() = default;

    const std::string& Address() const { return m_Address; }
    const std::string& Type() const { return m_Type; }

private:
    friend class AssetFactory;

    std::string m_Address;
    std::string m_Type;
};

} // namespace engine
