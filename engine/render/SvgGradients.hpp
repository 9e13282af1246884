#pragma once
// The system's SVG rasteriser fills a gradient that has exactly one stop by reading 256 stops from
// its one-stop array: past the end of a heap block, so it draws garbage or crashes. Such a gradient
// is valid SVG (a plain colour), but the rasteriser must never see it. The check tokenises the text
// the way that rasteriser does, so what it counts is what the rasteriser would count.
#include <string>
#include <string_view>

namespace engine {

/// Empty when every gradient in `text` has no stop or at least two; otherwise why the picture must
/// not be rasterised (naming the gradient by its id when it has one).
std::string SvgGradientFault(std::string_view text);

} // namespace engine
