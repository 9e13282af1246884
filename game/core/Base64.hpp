#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), used for the stored profile.
#include <optional>
#include <string>
#include <string_view>

namespace game::Base64 {

/// Encodes bytes as padded standard Base64.
std::string Encode(std::string_view bytes);

/// Decodes padded standard Base64. Nullopt for a length that is not a multiple of 4, a character
/// outside the alphabet (whitespace included), or padding anywhere but at the end.
std::optional<std::string> Decode(std::string_view text);

} // namespace game::Base64
