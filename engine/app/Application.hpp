#pragma once
// Application services: version, device language, frame rate and quality settings, focus,
// external links, quitting, the data folder.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Vector.hpp"

namespace engine {

class Application {
public:
    /// The version string of this build ("0.1.0").
    static std::string Version();
    /// The device language as a code: --lang when given, else from LC_ALL / LC_MESSAGES / LANG
    /// ("ru_RU.UTF-8" → "ru"); "en" when nothing says.
    static std::string DeviceLanguage();
    static void SetDeviceLanguage(std::string code);
    /// The language code of a locale name ("ru_RU.UTF-8" → "ru", "" → "en").
    static std::string LanguageOfLocale(const std::string& locale);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int QualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

    static bool HasFocus();
    static void SetFocus(bool focus);
    static bool IsHeadless();
    static void SetHeadless(bool headless);
    static std::string PlatformName() { return "Linux"; }
    /// Window size in pixels (0 when there is no window yet).
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 size);

    /// Opens an address in the desktop's browser (headless runs only log it).
    static void OpenURL(const std::string& url);
    /// The last address OpenURL was asked for (for tests).
    static const std::string& LastOpenedURL();

    /// Asks the main loop to end after this frame (the normal quit: the profile is saved).
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
};

} // namespace engine
