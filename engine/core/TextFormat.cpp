/*
 * Turns floats and raw bytes into text without consulting the locale.
 */
#include "engine/core/TextFormat.hpp"

#include <charconv>
#include <system_error>

namespace engine {

std::string FloatToText(float value) {
    char buffer[32]; // the longest shortest form of a float is 15 characters
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{}) return "nan"; // unreachable with this buffer size
    return std::string(buffer, end);
}

std::string UrlEscape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // char may be signed: without the cast a byte such as 0xC3 would be negative, and so would
        // its index into hex.
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                          byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High half first: '/' is 0x2F and becomes %2F.
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0f]);
        }
    }
    return out;
}

} // namespace engine
