/*
 * Turns numbers into text in a free form, where a blank stands in for the missing minus sign, or
 * in a picture of '#' places.
 */
#include "platform/core/NumberText.h"

#include <cmath>
#include <cstdio>

namespace platform {

std::string numToString(long long value)
{
    std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string realToString(double value)
{
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) return value < 0 ? "-inf" : " inf";
    // Below 1e15 a whole double converts to long long exactly; larger ones take the decimal route
    // below.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return numToString(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point goes only when no decimals are left: 0.00000000001 prints as "0.0000000000",
    // shrinks to "0." and ends as "0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value rounds to "-0.0000000000" and must not keep its sign.
    if (text == "-0") text = "0";
    return text[0] == '-' ? text : " " + text;
}

std::string formatPicture(double value, const std::string& picture)
{
    bool forceSign = !picture.empty() && picture[0] == '+';
    std::size_t point = picture.find('.');
    int intPlaces = 0;
    int decimals = 0;
    for (std::size_t k = forceSign ? 1 : 0; k < picture.size(); ++k) {
        if (picture[k] != '#') continue;
        if (point != std::string::npos && k > point) ++decimals;
        else ++intPlaces;
    }
    if (std::isnan(value)) value = 0;

    double scale = std::pow(10.0, decimals);
    double magnitude = std::round(std::fabs(value) * scale);  // half away from zero
    // The sign is settled after rounding: -0.04 in "#.#" has magnitude round(0.4) = 0 and gets no
    // minus.
    bool negative = value < 0 && magnitude > 0;
    char buffer[400];
    if (std::isinf(magnitude)) {
        std::snprintf(buffer, sizeof buffer, "inf");
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude / scale);
    }
    std::string body = buffer;
    std::string sign = forceSign ? (negative ? "-" : "+") : (negative ? "-" : "");

    std::size_t bodyInt = body.find('.');
    int usedPlaces = static_cast<int>(bodyInt == std::string::npos ? body.size() : bodyInt);
    // A forced sign takes no digit place: 3.14159 in "+##.###" uses one of two places and gives "
    // +3.142".
    if (!forceSign) usedPlaces += static_cast<int>(sign.size());
    int blanks = intPlaces - usedPlaces;
    std::string text = blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') : std::string();
    return text + sign + body;
}

} // namespace platform
