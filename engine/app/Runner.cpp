#include "engine/app/Runner.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/app/DebugOverlay.hpp"
#include "engine/app/WindowPlacement.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/input/ControlsFile.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/AtlasPage.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/web/WebClient.hpp"

namespace engine {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "scrollbound: %s\n", message.c_str());
    return 2;
}

void PumpEvents(World& world, Input& input, bool& quit) {
    input.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: world.SendApplicationPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: world.SendApplicationPause(false); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                bool focus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (focus != Application::HasFocus()) {
                    Application::SetFocus(focus);
                    world.SendApplicationFocus(focus);
                }
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                world.SendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                world.SendApplicationPause(false);
            }
            break;
        default: break;
        }
        input.HandleEvent(e);
    }
}

// The report is written when the run ends: a path that cannot take it is refused before the run.
std::string CheckReportPath(const std::filesystem::path& file) {
    std::error_code ec;
    const bool existed = std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return file.string() + ": cannot write the report: " + std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(file.c_str());
    return {};
}

// After the first picture: the pictures of the scenes to come are rasterised in the background,
// so that they load from the cache (a window only; headless runs rasterise what they use).
void WarmRasterCache() {
    Display* d = Display::Get();
    if (!d) return;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(d->Renderer(), &info) != 0) info = {};
    float scale = d->PixelScale() > 0 ? d->PixelScale() : 1.0f;
    RasterCache::WarmUp(AssetsDir() / "sprites", scale, info.max_texture_width, info.max_texture_height,
                        float(AtlasPage::Padding * 2));
}

// Gamepads SDL's own list does not know can be described in the data folder, one mapping a line in
// SDL's text form. A file that is there but cannot be used is said, naming it; the pads SDL knows
// work as ever.
void AddPadMappings(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kPadMappingsFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        Log("gamepads: cannot read the mappings in " + file.string() + ": " + SDL_GetError());
    else if (added == 0)
        Log("gamepads: no mapping in " + file.string() + " could be used (one a line, in SDL's text form)");
}

// The window opens as it was when the game last closed, fitted to the screens there are now.
void PlaceAsLastTime(DisplayOptions& d, const std::filesystem::path& dataDir) {
    const Settings store(dataDir / WindowPlacement::kFile);
    const std::optional<WindowPlacement> kept = WindowPlacement::Load(store);
    if (!kept) return;
    std::vector<Rect> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
        if (SDL_Rect r; SDL_GetDisplayUsableBounds(i, &r) == 0)
            screens.push_back({float(r.x), float(r.y), float(r.w), float(r.h)});
    const WindowPlacement p = kept->FitTo(screens);
    d.width = p.width;
    d.height = p.height;
    d.placed = p.placed;
    d.x = p.x;
    d.y = p.y;
    d.fullscreen = p.fullscreen;
}

// Keeps the window's size, place and fullscreen for the next start. Full screen, the size and place
// it had before stay, so leaving full screen next time gives that window back.
void KeepPlacement(const std::filesystem::path& dataDir) {
    Display* d = Display::Get();
    if (!d || !d->Window()) return;
    Settings store(dataDir / WindowPlacement::kFile);
    WindowPlacement p = WindowPlacement::Load(store).value_or(WindowPlacement{});
    const Uint32 flags = SDL_GetWindowFlags(d->Window());
    p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    if (!p.fullscreen && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
        SDL_GetWindowSize(d->Window(), &p.width, &p.height);
        SDL_GetWindowPosition(d->Window(), &p.x, &p.y);
        p.placed = true;
    }
    p.Save(store);
}

} // namespace

int Run(const Options& options, const RunHooks& hooks) {
    std::optional<InputScript> script;
    if (!options.inputFile.empty()) {
        try {
            script = InputScript::Load(options.inputFile);
        } catch (const LoadError& e) {
            return Fail(e.what());
        }
        script->SetSubjectSource(hooks.scriptSubject);
    }
    // The frame the running scene started on (in the report: a scene's own frames count from it).
    std::string sceneName;
    int64_t sceneStart = 0;
    if (!options.assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.assetsDir, ec))
            return Fail("--assets " + options.assetsDir.string() + ": no such folder");
        SetAssetsDir(options.assetsDir);
    }
    try {
        Project::EnsureLoaded();
    } catch (const LoadError& e) {
        return Fail(e.what());
    }
    Application::SetHeadless(options.headless);
    SetVerbose(options.verbose);
    if (!options.lang.empty()) Application::SetDeviceLanguage(options.lang);
    if (!options.reportFile.empty())
        if (std::string bad = CheckReportPath(options.reportFile); !bad.empty()) return Fail(bad);
    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (dataDir.empty())
        return Fail("no folder for the saved game: neither HOME nor XDG_DATA_HOME is an absolute path; "
                    "give one with --data-dir DIR");
    Application::SetDataDir(dataDir);
    Random::Seed(options.seed);
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Asked before SDL starts: without a display SDL would fall back to its offscreen driver and
    // run an invisible game at full speed, and its probes print lines of their own.
    if (!options.headless && !Display::Available()) return Fail("no display; run with --headless");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        return Fail(std::string("no display (") + SDL_GetError() + "); run with --headless");
    SDL_InitSubSystem(SDL_INIT_AUDIO); // no sound device is fine
    AddPadMappings(dataDir);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();

    int status = 0;
    {
        World world;
        world.SetFixedDelta(Project::FixedStep());
        if (script) script->SetSceneSource([&world] { return world.ActiveSceneName(); });
        try {
            DisplayOptions d;
            d.width = options.windowWidth;
            d.height = options.windowHeight;
            d.fullscreen = options.fullscreen;
            d.headless = options.headless;
            if (!options.headless && !options.windowGiven && !options.fullscreen) PlaceAsLastTime(d, dataDir);
            Display& display = Display::Open(d);
            Application::SetScreenSize(display.PixelSize());
            // Headless, nobody sees a frame but the one a screenshot asks for; drawing the others
            // in software is most of a replay's time. A shot of "the last frame" may come from any
            // frame (the run can end by quitting), so then every frame is drawn.
            bool lastFrameShot = std::any_of(options.screenshots.begin(), options.screenshots.end(),
                                             [](const Screenshot& s) { return s.frame < 0; });
            display.SetRasterize(!options.headless || lastFrameShot);
        } catch (const std::exception& e) {
            SDL_Quit();
            return Fail(e.what());
        }
        Input& input = Input::Of(world);
        ControlsFile::Of(world).Load(input, dataDir);
        if (auto* disp = Display::Get()) input.SetWindowSize(disp->WindowSize());
        RenderSystem::Of(world);
        DebugOverlay::Install(world, options.debugDraw);

        bool quit = false;
        world.AddSystem(Phase::PreUpdate, [&] {
            PumpEvents(world, input, quit);
            if (auto* disp = Display::Get()) {
                input.SetWindowSize(disp->WindowSize());
                Application::SetScreenSize(disp->PixelSize());
            }
            if (world.ActiveSceneName() != sceneName) {
                sceneName = world.ActiveSceneName();
                sceneStart = static_cast<int64_t>(Time::FrameCount());
            }
            if (script) script->Apply(Time::FrameCount(), input);
            if (hooks.preUpdate) hooks.preUpdate();
            WebClient::Instance().Pump();
        });

        try {
            if (hooks.setup) hooks.setup(world, options);
        } catch (const LoadError& e) {
            Display::Close();
            SDL_Quit();
            return Fail(e.what());
        }

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        int64_t frame = 0;
        try {
            while (!quit && !Application::QuitRequested()) {
                float dt = 1.0f / 60.0f;
                if (!options.headless) {
                    auto now = Clock::now();
                    dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
                    last = now;
                }
                ++frame;
                for (const Screenshot& s : options.screenshots)
                    if (s.frame == frame || (s.frame < 0 && options.frames > 0 && frame == options.frames))
                        if (auto* disp = Display::Get()) disp->SavePngAtPresent(s.file.string());
                world.Frame(dt);
                if (frame == 1 && !options.headless) WarmRasterCache();
                if (options.frames > 0 && frame >= options.frames) break;
                if (!options.headless) {
                    int fps = Application::TargetFrameRate();
                    if (fps > 0) {
                        auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(fps));
                        auto spent = Clock::now() - last;
                        if (spent < budget) std::this_thread::sleep_for(budget - spent);
                    }
                }
            }
        } catch (const LoadError& e) {
            // A scene or template that cannot be read mid-run: say where, end without saving over anything.
            std::fprintf(stderr, "scrollbound: %s\n", e.what());
            status = 2;
        }
        // A screenshot of "the last frame" when the run ended by quitting rather than by --frames.
        if (status == 0 && (options.frames <= 0 || frame < options.frames))
            for (const Screenshot& s : options.screenshots)
                if (s.frame < 0)
                    if (auto* disp = Display::Get()) disp->SavePng(s.file.string());

        if (status == 0) {
            world.Shutdown();
            WebClient::Instance().CancelAll();
            if (hooks.shutdown) hooks.shutdown();
            if (!options.reportFile.empty()) {
                nlohmann::ordered_json report = nlohmann::ordered_json::object();
                report["scene"] = world.ActiveSceneName();
                report["frames"] = frame;
                report["sceneStart"] = sceneStart;
                if (hooks.report) hooks.report(report);
                std::ofstream out(options.reportFile);
                out << report.dump(2) << "\n";
                out.close();
                if (!out) {
                    std::fprintf(stderr, "scrollbound: cannot write the report %s\n", options.reportFile.c_str());
                    status = 1;
                }
            }
            if (status == 0 && hooks.exitStatus) status = hooks.exitStatus();
        }
    }
    if (!options.headless) KeepPlacement(dataDir);
    RasterCache::StopWarmUp();
    Font::CloseAllFaces(); // cached fonts outlive this function; their faces must go before TTF_Quit
    Display::Close();
    Audio::Shutdown();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}

int Main(int argc, char** argv, const RunHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) return Fail(parsed.error);
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("scrollbound %s\n", Application::Version().c_str());
        return 0;
    }
    return Run(parsed.options, hooks);
}

} // namespace engine
