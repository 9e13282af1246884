#pragma once
// Reading the leaderboard's wire format, shared by the game (its in-memory stand-in for the service
// and its reading of replies) and the service itself: request paths and reply lines are fields split
// on one separator, numbers are plain decimals and names are percent-escaped.
#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <vector>

namespace wire {

/// The fields of `text` between `separator`s, empty ones kept ("a//b" has three, "" has one).
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// `s` as a whole decimal number of T (a leading '-' allowed, nothing else around it), refused when
/// empty, out of T's range or longer than `maxChars`.
template <class T>
bool ParseDecimal(std::string_view s, T& out, size_t maxChars = std::string_view::npos) {
    if (s.empty() || s.size() > maxChars) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

/// The value of one hexadecimal digit of an escape, -1 for any other character.
inline int Unhex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace wire
