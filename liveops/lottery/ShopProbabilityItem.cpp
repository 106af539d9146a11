/*
 * Writes one row of the probability screen and turns a chance into its percent text. PercentText
 * works on decimal digits instead of multiplying by 100, which could bring in float rounding.
 */
#include "liveops/lottery/ShopProbabilityItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "ui/text/MyText.h"

#include <array>
#include <charconv>
#include <cmath>

void ShopProbabilityItem::Register()
{
    engine::ComponentRegistry::Register<ShopProbabilityItem>("ShopProbabilityItem");
}

void ShopProbabilityItem::Awake()
{
    if (engine::GameObject* part = GetGameObject()->Find("ProbabilityTxt"))
        text = part->GetComponent<MyText>();
}

void ShopProbabilityItem::SetData(const std::string& value)
{
    if (text != nullptr) text->SetText(value);
}

// 0.05 gives "0.05", then whole "005" and an empty fraction, so "5%". 0.125 gives whole "012" and
// fraction "5", so "12.5%". Infinity, NaN and a failed conversion give "0%".
std::string ShopProbabilityItem::PercentText(float chance)
{
    if (!std::isfinite(chance)) return "0%";
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), chance, std::chars_format::fixed);
    if (error != std::errc()) return "0%";
    std::string digits(buffer.data(), end);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    // Move the point two places to the right in the decimal text itself.
    std::size_t point = digits.find('.');
    // A whole number is printed without a point: 1 becomes "1.", its fraction is padded to "00",
    // and the result is "100%".
    if (point == std::string::npos)
    {
        point = digits.size();
        digits += '.';
    }
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    while (fraction.size() < 2)
        fraction += '0';
    whole += fraction.substr(0, 2);
    fraction.erase(0, 2);
    // One digit is kept, so a zero chance still reads "0%".
    while (whole.size() > 1 && whole.front() == '0')
        whole.erase(0, 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = whole;
    if (!fraction.empty()) out += "." + fraction;
    // The sign was set aside so that it could not disturb the digit moves; negative zero loses it.
    if (negative && out != "0") out = "-" + out;
    return out + "%";
}
