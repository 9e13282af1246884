#pragma once
// Text forms of values as they are written into files, labels and addresses.
#include <string>
#include <string_view>

namespace engine {

/// The shortest decimal text that reads back as the same float: "0.5", "37", "-1.25", "1e+20";
/// "nan", "inf" and "-inf" for the special values. Independent of the C locale.
std::string FloatToText(float value);

/// Percent-escapes every byte except the unreserved A-Z a-z 0-9 - _ . ~ (upper-case hex, a space is
/// "%20"), so the result is safe as one path segment or query value of an address.
std::string UrlEscape(std::string_view text);

} // namespace engine
