#pragma once
// Small shared helpers: bit masks, clamping, number and time formatting, and the wall-clock stamp
// kept in the profile and in the video cool-downs.
#include <concepts>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game::Utils {

/// The year whose 01-01 01:01:01 (local wall-clock) starts every stamp.
inline constexpr int kStampYear = 2018;

/// True when bit (layer mod 32) of `value` is set; negative layers wrap the same way.
bool HasMask(int value, int layer);

/// `min` if value < min, else `max` if value > max, else value.
int Clamp(int value, int min, int max);

/// [h:]mm[:ss]: hours unpadded and only when above 0 or forced, minutes and seconds two digits.
/// Negative times count as 0. 3725 -> "1:02:05", 65 -> "01:05".
std::string FormatTime(int seconds, bool showSeconds = true, bool showHoursWhenZero = false);
/// The same for a time with a fraction (float or double), which is dropped.
std::string FormatTime(double seconds, bool showSeconds = true, bool showHoursWhenZero = false);

namespace detail {
std::string GroupDigits(bool negative, std::uint64_t magnitude, std::string_view separator);
}

/// Decimal text of any integer (int, 64-bit, unsigned) with `separator` between groups of three
/// digits from the right; the sign stays in front of the first group: -1234 with "," -> "-1,234".
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T number, std::string_view separator) {
    if constexpr (std::is_signed_v<T>) {
        const bool negative = number < 0;
        // Negate as unsigned so that the lowest value has a magnitude too.
        const auto magnitude = static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
        return detail::GroupDigits(negative, negative ? ~magnitude + 1u : magnitude, separator);
    } else {
        return detail::GroupDigits(false, static_cast<std::uint64_t>(number), separator);
    }
}

template <class T> void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

/// Whole seconds from `year`-01-01 01:01:01 to `date`, both read as plain wall-clock times (no time
/// zone, so a DST change does not shift stamps). A date at or before that moment gives 1, so a wrong
/// device clock never yields 0 ("never") or a wrapped huge number.
std::uint64_t SecondsSinceYear(int year, const std::tm& date);

/// SecondsSinceYear(kStampYear, now in the device's local time).
std::uint64_t secondsSince();

/// A stored stamp in plain decimal digits; nullopt for empty text, signs, spaces, other characters
/// or a number above 64 bits, so a damaged stamp reads as "no stamp".
std::optional<std::uint64_t> ParseStamp(std::string_view text);

/// The shortest text that reads back as `value`: 0.5, 2, 0.25, -1.5 (no trailing zeros).
std::string FormatFloat(float value);

} // namespace game::Utils
