// Rasterises the game's SVG icon to the PNG sizes desktops look for, at build time, with the same
// SVG reader the game's pictures go through. Usage: rasterise-icon ICON.svg OUT_DIR SIZE...
// writes OUT_DIR/SIZExSIZE/NAME.png for each size; a failure names the file and exits non-zero.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: rasterise-icon ICON.svg OUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path svg = argv[1], out = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "rasterise-icon: bad size '%s'\n", argv[i]);
            return 2;
        }
        SDL_RWops* in = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
        if (in) SDL_RWclose(in);
        if (!picture) {
            std::fprintf(stderr, "rasterise-icon: %s: %s\n", svg.c_str(), SDL_GetError());
            return 1;
        }
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / sizeName;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path png = dir / (svg.stem().string() + ".png");
        const bool written = !ec && IMG_SavePNG(picture, png.c_str()) == 0;
        SDL_FreeSurface(picture);
        if (!written) {
            std::fprintf(stderr, "rasterise-icon: could not write %s: %s\n", png.c_str(),
                         ec ? ec.message().c_str() : SDL_GetError());
            return 1;
        }
    }
    return 0;
}
