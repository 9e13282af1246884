/*
 * Turns numbers and times into text and calendar dates into second counts. The double FormatTime
 * narrows to whole seconds and hands over to the int one; secondsSince reads the local clock and
 * passes it through SecondsSinceYear to CivilSeconds.
 */
#include "game/core/Utils.hpp"

#include <charconv>
#include <chrono>
#include <cmath>

namespace game::Utils {

bool HasMask(int value, int layer) {
    // A C++ remainder keeps the sign of the dividend, so the second step lifts negatives into 0 ..
    // 31: layer -1 gives -1, then 31. Shifting by a negative count would be undefined.
    const int bit = ((layer % 32) + 32) % 32;
    return (static_cast<std::uint32_t>(value) >> bit) & 1u;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

namespace {
void AppendTwoDigits(std::string& out, int v) {
    if (v <= 9) out += '0';
    out += std::to_string(v);
}
} // namespace

std::string FormatTime(int seconds, bool showSeconds, bool showHoursWhenZero) {
    if (seconds < 0) seconds = 0;
    const int h = seconds / 3600;
    const int m = (seconds - 3600 * h) / 60;
    const int s = seconds - 3600 * h - 60 * m;
    std::string out;
    if (h > 0 || showHoursWhenZero) out += std::to_string(h) + ":";
    AppendTwoDigits(out, m);
    if (showSeconds) {
        out += ':';
        AppendTwoDigits(out, s);
    }
    return out;
}

std::string FormatTime(double seconds, bool showSeconds, bool showHoursWhenZero) {
    // Times past the int range (or NaN) are not worth showing exactly; they read as the largest.
    int whole = 0;
    // The range is tested before the cast, because converting a double beyond int is undefined.
    // NaN fails both comparisons and leaves 0.
    if (seconds >= 2147483647.0)
        whole = 2147483647;
    else if (seconds > 0.0)
        whole = static_cast<int>(seconds);
    return FormatTime(whole, showSeconds, showHoursWhenZero);
}

std::string detail::GroupDigits(bool negative, std::uint64_t magnitude, std::string_view separator) {
    const std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + 1 + digits.size() / 3 * separator.size());
    if (negative) out += '-';
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234 has n =
        // 4, so i = 1 leaves 3 and gives "1,234". Testing i > 0 keeps 123 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

namespace {
// Seconds of a plain calendar time from 1970-01-01 00:00:00; months and days beyond their usual
// ranges roll over as mktime would have them.
long long CivilSeconds(int y, int monthIndex, int d, int h, int mi, int s) {
    using namespace std::chrono;
    // monthIndex counts from 0, as tm_mon does, and is added to January, so 12 becomes January of
    // the next year.
    const auto ym = year(y) / month(1) + months(monthIndex);
    const long long firstDay = sys_days(ym / day(1)).time_since_epoch().count();
    return (firstDay + (d - 1)) * 86400LL + h * 3600LL + mi * 60LL + s;
}
} // namespace

std::uint64_t SecondsSinceYear(int year, const std::tm& date) {
    const long long from = CivilSeconds(year, 0, 1, 1, 1, 1);
    const long long to =
        CivilSeconds(date.tm_year + 1900, date.tm_mon, date.tm_mday, date.tm_hour, date.tm_min, date.tm_sec);
    if (to - from < 1) return 1;
    return static_cast<std::uint64_t>(to - from);
}

std::uint64_t secondsSince() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return SecondsSinceYear(kStampYear, local);
}

std::optional<std::uint64_t> ParseStamp(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text of digits alone can still exceed 64 bits; from_chars reports that through ec.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatFloat(float value) {
    char buffer[32];
    // Without a precision, to_chars picks the shortest round-trip form. It writes no terminating
    // null, so the string is built up to end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

} // namespace game::Utils
