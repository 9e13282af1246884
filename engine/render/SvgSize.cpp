/*
 * Finds the size an SVG declares and picks a raster scale that keeps it within the pixel caps.
 * SvgSize scans the first svg tag by hand, remembers three attribute values as views into the
 * text, and parses them only once the tag has proved complete. TakeNumber eats numbers off the
 * front of a view, so successive calls walk through a viewBox. SvgRasterScale works on the
 * resulting sides and only ever lowers the scale it starts from.
 */
#include "engine/render/SvgSize.hpp"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// One number at the start of `s` (after spaces and commas), advancing past it.
bool TakeNumber(std::string_view& s, float& out) {
    while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
    // Running out of text counts as failure, which is how a viewBox with fewer than four numbers
    // is refused.
    if (s.empty()) return false;
    const char* begin = s.data();
    if (*begin == '+') ++begin; // from_chars takes no plus sign
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", so the finite test is needed. On failure `s` is not
    // moved past the bad number.
    if (ec != std::errc() || !std::isfinite(out)) return false;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

// A width or height: one positive number, optionally in px.
bool Length(std::string_view value, float& out) {
    std::string_view s = Trim(value);
    if (!TakeNumber(s, out)) return false;
    s = Trim(s);
    // Any other remainder fails: "50%" leaves "%" after the number, and the caller then turns to
    // the viewBox.
    return (s.empty() || s == "px") && out > 0;
}

// The attributes of the first <svg ...> element: calls `f(name, value)` for each.
template <class F> bool ForEachRootAttribute(std::string_view text, F&& f) {
    size_t at = 0;
    for (;;) {
        at = text.find("<svg", at);
        if (at == std::string_view::npos) return false;
        const size_t next = at + 4;
        // The name must end here, so a longer one such as "<svgfoo" is passed over and the search
        // goes on.
        if (next < text.size() && (IsSpace(text[next]) || text[next] == '>' || text[next] == '/')) break;
        at = next;
    }
    size_t i = at + 4;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && IsSpace(text[i])) ++i;
        if (i >= n) return false;
        if (text[i] == '>' || text[i] == '/') return true;
        const size_t nameStart = i;
        while (i < n && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/') ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        while (i < n && IsSpace(text[i])) ++i;
        // The name just read was not empty, so `i` has moved and the loop cannot stall.
        if (i >= n || text[i] != '=') continue; // an attribute without a value
        ++i;
        while (i < n && IsSpace(text[i])) ++i;
        if (i >= n || (text[i] != '"' && text[i] != '\'')) return false;
        const char quote = text[i++];
        const size_t close = text.find(quote, i);
        if (close == std::string_view::npos) return false;
        // The value is a view into `text`, so it is usable only while that text lives. Inside the
        // quotes '>' and '/' are ordinary characters.
        f(name, text.substr(i, close - i));
        i = close + 1;
    }
    return false;
}

} // namespace

std::string SvgSize(std::string_view text, float& w, float& h) {
    std::string_view width, height, viewBox;
    bool haveWidth = false, haveHeight = false, haveViewBox = false;
    const bool closed = ForEachRootAttribute(text, [&](std::string_view name, std::string_view value) {
        if (name == "width") width = value, haveWidth = true;
        else if (name == "height") height = value, haveHeight = true;
        else if (name == "viewBox") viewBox = value, haveViewBox = true;
    });
    if (!closed) return "no complete <svg> element";
    float fw = 0, fh = 0;
    // Both must be usable. If width parses and height does not, the viewBox below replaces both,
    // so the two sources are never mixed.
    if (haveWidth && haveHeight && Length(width, fw) && Length(height, fh)) {
        // Both given and usable.
    } else {
        float x = 0, y = 0;
        // The first two numbers are read only to step over them: "0 0 64 32" gives 64 x 32.
        // Anything after the fourth refuses the viewBox.
        std::string_view s = viewBox;
        if (!haveViewBox || !TakeNumber(s, x) || !TakeNumber(s, y) || !TakeNumber(s, fw) || !TakeNumber(s, fh) ||
            !Trim(s).empty() || fw <= 0 || fh <= 0)
            return "no usable width and height or viewBox on the svg element";
    }
    // The min keeps the cast to long long in range, since a float can hold far larger values. `w`
    // and `h` are still untouched on this return.
    if (fw > kSvgMaxSide || fh > kSvgMaxSide)
        return "the picture is " + std::to_string(static_cast<long long>(std::min(fw, 1e15f))) + " x " +
               std::to_string(static_cast<long long>(std::min(fh, 1e15f))) + " pixels, above the largest of " +
               std::to_string(static_cast<int>(kSvgMaxSide));
    w = fw;
    h = fh;
    return {};
}

float SvgRasterScale(float w, float h, float wanted, int maxTextureWidth, int maxTextureHeight, float room) {
    float scale = wanted > 0 ? wanted : 1;
    auto fit = [&](float side, float limit) {
        // Each fit sees the scale left by the one before, so the tightest limit wins. A limit of
        // zero or less, as when `room` uses up the whole texture, is ignored.
        if (limit > 0 && side * scale > limit) scale = limit / side;
    };
    fit(w, kSvgMaxRasterSide);
    fit(h, kSvgMaxRasterSide);
    if (maxTextureWidth > 0) fit(w, float(maxTextureWidth) - room);
    if (maxTextureHeight > 0) fit(h, float(maxTextureHeight) - room);
    // Area grows with the square of the scale, hence the root. For 10000 x 5000 at 2, the side cap
    // gives 0.8192, or 8192 x 4096; that is twice the area cap, so the scale drops to about 0.579.
    const float area = w * h * scale * scale;
    if (area > kSvgMaxRasterArea) scale *= std::sqrt(kSvgMaxRasterArea / area);
    return scale;
}

} // namespace engine
