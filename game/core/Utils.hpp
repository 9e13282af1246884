#pragma once
// Small shared helpers: bit masks, clamping, number and time formatting, and the wall-clock stamp
// kept in the profile and in the video cool-downs.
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
/// The same for a time with a fraction, which is dropped.
std::string FormatTime(float seconds, bool showSeconds = true, bool showHoursWhenZero = false);

/// Decimal text with `separator` between groups of three digits from the right; the sign stays
/// in front of the first group: -1234 with "," -> "-1,234".
std::string FormatNumber(int number, std::string_view separator);
std::string FormatNumber(std::int64_t number, std::string_view separator);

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

} // namespace game::Utils
