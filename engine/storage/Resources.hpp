#pragma once
// Authored files by resource path. A path such as "Text/en" names assets/Text/en with any of the
// extensions .json, .txt (or none); paths with an extension name that file exactly.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    /// The assets folder (engine::AssetsDir, the one setting for every loader).
    static const std::filesystem::path& AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);

    /// The file a resource path names, or nullopt when there is none.
    static std::optional<std::filesystem::path> Find(std::string_view resourcePath);

    /// The whole text of a resource; nullopt when it is missing.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

} // namespace engine
