/*
 * Holds the process-wide settings and flags behind Application's static functions in a single
 * object, so every world sees the same values. The runner fills in the headless flag, language and
 * data folder before SDL starts, then refreshes focus and screen size from its event step and
 * polls the quit flag once per loop. Most calls just read or store a field; working out the
 * language and opening an address do more.
 */
#include "engine/app/Application.hpp"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.hpp"

extern char** environ;

namespace engine {

namespace {
struct State {
    std::string language;
    int targetFrameRate = 60;
    int quality = 1;
    bool focus = true, headless = false, quit = false;
    Vec2 screen{};
    std::string lastUrl;
    std::filesystem::path dataDir;
};
// Built on the first call. LastOpenedURL and DataDir return references into it, so a later OpenURL
// or SetDataDir changes what a kept reference shows.
State& S() {
    static State s;
    return s;
}
} // namespace

std::string Application::Version() { return SB_VERSION; }

std::string Application::LanguageOfLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    // Cuts at the first separator: "sr_RS@latin" gives "sr". A plain "ru" has none, and substr
    // with npos keeps it whole.
    auto end = locale.find_first_of("_.@-");
    std::string code = locale.substr(0, end);
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code.empty() ? "en" : code;
}

std::string Application::DeviceLanguage() {
    if (!S().language.empty()) return S().language;
    // The first non-empty variable decides, so LC_ALL=C gives "en" even when LANG names another
    // language.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageOfLocale(v);
    return "en";
}

void Application::SetDeviceLanguage(std::string code) { S().language = std::move(code); }
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::QualityLevel() { return S().quality; }
void Application::SetQualityLevel(int level, bool) { S().quality = level; }
bool Application::HasFocus() { return S().focus; }
void Application::SetFocus(bool focus) { S().focus = focus; }
bool Application::IsHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }
Vec2 Application::ScreenSize() { return S().screen; }
void Application::SetScreenSize(Vec2 size) { S().screen = size; }

void Application::OpenURL(const std::string& url) {
    // Recorded before any early return, so headless runs and failed launches still report it.
    S().lastUrl = url;
    if (S().headless || url.empty()) {
        Log("open " + url);
        return;
    }
    // xdg-open runs detached; the game does not wait for the browser.
    pid_t pid;
    // No shell is involved: an address with spaces or & reaches xdg-open as one argument.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
        int status;
        waitpid(pid, &status, WNOHANG);
    } else {
        Log("cannot open " + url);
    }
}

const std::string& Application::LastOpenedURL() { return S().lastUrl; }
void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }
const std::filesystem::path& Application::DataDir() { return S().dataDir; }
void Application::SetDataDir(std::filesystem::path dir) { S().dataDir = std::move(dir); }

} // namespace engine
