#pragma once
// The natural size of an SVG picture and the size it is rasterised at. Sprite files are data: the
// parser reads any bytes without throwing, without regular expressions (whose backtracking ran out
// of stack on long tags) and accepts only sizes that fit the caps below.
#include <string>
#include <string_view>

namespace engine {

/// Largest side, in 1x pixels, a picture may declare; a larger one is refused as broken.
inline constexpr float kSvgMaxSide = 16384;
/// Largest rasterised side and area in pixels, whatever the renderer would allow: the rasteriser
/// allocates the whole surface up front.
inline constexpr float kSvgMaxRasterSide = 8192;
inline constexpr float kSvgMaxRasterArea = 4096.0f * 4096.0f;

/// Reads the root `<svg>` element's width and height (numbers, optionally "px"), else its viewBox's
/// last two numbers, into `w` and `h` (1x pixels). Returns an empty string, or why the size cannot
/// be used.
std::string SvgSize(std::string_view text, float& w, float& h);

/// Pixels per 1x pixel to rasterise a `w` x `h` picture at: `wanted`, lowered so that the picture
/// fits the fixed caps and, when given (above 0), the renderer's largest texture less `room`.
float SvgRasterScale(float w, float h, float wanted, int maxTextureWidth = 0, int maxTextureHeight = 0,
                     float room = 0);

} // namespace engine
