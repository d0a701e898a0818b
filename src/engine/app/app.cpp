#include "engine/app/app.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/app/frame_loop.h"
#include "engine/assets/resources.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/video/video_player.h"

namespace eng {
namespace {
App* currentApp = nullptr;

std::string ResolveDataDir(const std::string& _asked) {
  namespace fs = std::filesystem;
  std::string dir = _asked;
  if (dir.empty()) {
    if (char* p = SDL_GetPrefPath("", "ricochet")) {
      dir = p;
      SDL_free(p);
    } else {
      dir = (fs::temp_directory_path() / "ricochet").string();
      Log::Warning("APP", "no user data directory ({}); using {}", SDL_GetError(), dir);
    }
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Error("APP", "cannot create data directory {}: {}", dir, ec.message());
  return dir;
}

std::string ResolveAssetsDir(const std::string& _asked) {
  namespace fs = std::filesystem;
  if (!_asked.empty()) return _asked;
  if (const char* env = std::getenv("RICOCHET_ASSETS"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    fs::path installed = fs::path(base) / ".." / "share" / "ricochet" / "assets";
    SDL_free(base);
    if (fs::exists(installed / "Resources")) return installed.lexically_normal().string();
  }
  return RICOCHET_SOURCE_ASSETS;
}
}  // namespace

App::App(AppOptions _options) : options(std::move(_options)) {
  dataDir = ResolveDataDir(options.dataDir);
  std::string lockProblem;
  const DataDirLock::Result lock = dataDirLock.Acquire(dataDir, lockProblem);
  if (lock == DataDirLock::Result::HELD || lock == DataDirLock::Result::UNSAFE) {
    // Two games on one directory would each overwrite the other's progress: the later one stops
    // before it opens anything there, and so does one that cannot tell whether it is the later.
    if (lock == DataDirLock::Result::HELD)
      Log::Error("APP", "another game is running on the data directory {}; close it, or give this one its own with --data-dir",
                 dataDir);
    else
      Log::Error("APP", "cannot lock the data directory {}: {}", dataDir, lockProblem);
    startupExitCode = EXIT_USAGE;
    refused = true;
    prefs = std::make_unique<MemoryPrefsStore>();
    world = std::make_unique<World>();
    return;
  }
  currentApp = this;
  Log::OpenFile((std::filesystem::path(dataDir) / "ricochet.log").string());
  Log::Info("APP", "ricochet {} starting; data in {}", RICOCHET_VERSION, dataDir);
  if (lock == DataDirLock::Result::UNAVAILABLE)
    Log::Warning("APP", "running without the data directory lock ({}): a second game there would not be stopped",
                 lockProblem);
  prefs = SqlitePrefsStore::Open((std::filesystem::path(dataDir) / "prefs.sqlite3").string());
  if (!prefs) {
    Log::Error("PREFS", "running with an in-memory store: progress will not be kept");
    prefs = std::make_unique<MemoryPrefsStore>();
  }
  Prefs::SetStore(prefs.get());
  assetsRootBefore = Resources::Root();
  Resources::SetRoot(ResolveAssetsDir(options.assetsDir));
  Log::Info("APP", "assets from {}", Resources::Root());
  uint64_t seed = options.seedGiven
                      ? options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::Seed(seed);
  world = std::make_unique<World>();
  // Fixed-step runs must reach the same frame on every machine, start-up included.
  world->deterministicLoads = options.headless || options.frames >= 0 || options.autoplay > 0;
  VideoPlayer::SetFrameExact(world->deterministicLoads);  // clips advance frame by frame in fixed-step runs
  Sprites::KeepPixels(!options.headless);  // nothing draws headless: atlas pages keep no pixels
  VideoPlayer::DecodePictures(!options.headless);
  world->AddSystem(std::make_unique<InputSystem>(), InputSystem::ORDER);  // events first
  world->AddSystem(std::make_unique<PhysicsWorld>(), PhysicsWorld::ORDER);
  Device::SetLanguageOverride(options.language);
  world->AddSystem(std::make_unique<AnimatorSystem>(), AnimatorSystem::ORDER);  // animators tick after tweens
  world->AddSystem(std::make_unique<AudioSystem>(options.headless, AudioSystem::DeviceOpening::AFTER_FIRST_FRAME),
                   AudioSystem::ORDER);  // headless: silent
  // Window and renderer; headless, the null renderer (render components work, nothing is drawn).
  {
    Screen::SetSize(options.windowWidth, options.windowHeight);
    auto render = options.headless ? std::make_unique<RenderSystem>()
                                   : std::make_unique<RenderSystem>(WindowSettings{
                                         "Ricochet", options.windowWidth, options.windowHeight, options.fullscreen, false,
                                         options.gles});
    if (!options.headless && render->IsNull()) {
      Log::Error("APP", "no window could be opened at {}x{} (the RENDER lines above say why); --headless runs without one",
                 options.windowWidth, options.windowHeight);
      startupExitCode = EXIT_STARTUP_FAILED;
    }
    render->screenshotFolder = (std::filesystem::path(dataDir) / "screenshots").string();
    world->AddSystem(std::move(render), RenderSystem::ORDER);
    if (!options.headless)  // the game's screenshot requests; bare names go to the screenshots folder
      Device::SetScreenshotHandler([this](const ScreenshotRequest& _r) {
        auto* r = world->GetSystem<RenderSystem>();
        std::filesystem::path path(_r.path);
        if (r && path.is_relative()) path = std::filesystem::path(r->screenshotFolder) / path;
        if (r) r->SaveScreenshot(path.string(), _r.multiply);
      });
    if (!options.screenshot.empty())
      OnLastFrame([this] {
        auto* r = world->GetSystem<RenderSystem>();
        if (!r || !r->SaveScreenshot(options.screenshot)) exitCode = 1;
      });
  }
  world->AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);  // after input and the window
}

App::~App() {
  // A refused app never took over the log, the store or the device hooks: they are another's.
  if (refused) return;
  Device::SetScreenshotHandler(nullptr);  // the handler points into this app
  world.reset();
  // What the app set for the whole process goes back to how a process starts, so a later app or
  // test in the same process (a test program runs many) finds the defaults.
  Sprites::KeepPixels(true);
  VideoPlayer::DecodePictures(true);
  VideoPlayer::SetFrameExact(false);
  Device::SetLanguageOverride("auto");
  Resources::SetRoot(assetsRootBefore);
  Prefs::SetStore(nullptr);
  prefs.reset();
  Log::Info("APP", "stopped after {} frames", framesRun);
  Log::OpenFile("");
  dataDirLock.Release();  // last: everything written to the directory is closed by now
  if (currentApp == this) currentApp = nullptr;
}

App* App::Current() { return currentApp; }

void App::Step(float _dt) {
  world->Step(_dt);
  ++framesRun;
}

void App::Quit(int _exitCode) {
  quitRequested = true;
  exitCode = _exitCode;
}

int App::Run() {
  if (startupExitCode >= 0) return startupExitCode;
  using Clock = std::chrono::steady_clock;
  // A person playing gets real time; runs that stop at a frame or play themselves step a fixed
  // dt, so the frame they stop at (and its screenshot) is the same on every machine.
  const bool fixedSteps = options.headless || options.frames >= 0 || options.autoplay > 0;
  FrameLoop loop;
  loop.fixedSteps = fixedSteps;
  loop.frame = [this, fixedSteps, last = Clock::now()]() mutable {
    if (quitRequested || (options.frames >= 0 && framesRun >= options.frames)) return false;
    float dt = options.dt;
    if (!fixedSteps) {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    Step(dt);
    if (auto* input = world->GetSystem<InputSystem>(); input && input->QuitRequested()) quitRequested = true;  // window closed
    return true;
  };
  loop.finish = [this] {
    for (auto& hook : lastFrameHooks) hook();
    return exitCode;
  };
  loop.drawNext = [this](bool _draw) {
    if (auto* render = world->GetSystem<RenderSystem>()) render->drawFrames = _draw;
  };
  return RunFrameLoop(std::move(loop));
}

}  // namespace eng
