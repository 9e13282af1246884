#include "engine/render/SvgGradients.hpp"

#include <vector>

namespace engine {
namespace {

// The rasteriser's idea of white space (C isspace).
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct Gradient {
    std::string_view id;
    int stops = 0;
};

// The value of attribute `name` in a tag's attribute text, or empty.
std::string_view Attribute(std::string_view attributes, std::string_view name) {
    size_t at = 0;
    while ((at = attributes.find(name, at)) != std::string_view::npos) {
        const bool starts = at == 0 || IsCSpace(attributes[at - 1]);
        size_t i = at + name.size();
        at = i;
        if (!starts) continue;
        while (i < attributes.size() && IsCSpace(attributes[i])) ++i;
        if (i >= attributes.size() || attributes[i] != '=') continue;
        ++i;
        while (i < attributes.size() && IsCSpace(attributes[i])) ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) continue;
        const char quote = attributes[i++];
        const size_t end = attributes.find(quote, i);
        return attributes.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    }
    return {};
}

} // namespace

std::string SvgGradientFault(std::string_view text) {
    // The rasteriser reads a C string: nothing after the first NUL exists for it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    // A tag is everything from '<' to the next '>', whatever quotes or comments hold; a stop belongs
    // to the gradient whose start tag came last, closed or not, and a stop before any is dropped.
    std::vector<Gradient> gradients;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const size_t close = text.find('>', at + 1);
        if (close == std::string_view::npos) break; // an unfinished tag is never parsed
        std::string_view tag = text.substr(at + 1, close - at - 1);
        at = close + 1;
        size_t i = 0;
        while (i < tag.size() && IsCSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] == '/' || tag[i] == '?' || tag[i] == '!') continue;
        size_t nameEnd = i;
        while (nameEnd < tag.size() && !IsCSpace(tag[nameEnd])) ++nameEnd;
        const std::string_view name = tag.substr(i, nameEnd - i);
        if (name == "linearGradient" || name == "radialGradient")
            gradients.push_back({Attribute(tag.substr(nameEnd), "id"), 0});
        else if (name == "stop" && !gradients.empty())
            ++gradients.back().stops;
    }
    for (const Gradient& g : gradients)
        if (g.stops == 1)
            return g.id.empty() ? std::string("a gradient has a single stop (give it two of the same colour)")
                                : "gradient \"" + std::string(g.id) + "\" has a single stop (give it two of the same colour)";
    return {};
}

} // namespace engine
