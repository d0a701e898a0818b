#pragma once
// The application: data directory, log file, preferences, resources, the world and its systems,
// and the frame loop (real time when windowed, fixed `--dt` steps when headless).
#include <functional>
#include <memory>
#include <string>

#include "engine/app/app_options.h"
#include "engine/app/data_dir_lock.h"
#include "engine/core/world.h"

namespace eng {

class PrefsStore;

class App {
 public:
  explicit App(AppOptions _options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Set when the app could not start (another game holds the data directory, no window could be
  // made): the exit code, after one error line. -1 when it started. Run() returns it at once.
  int StartupExitCode() const { return startupExitCode; }

  // The running app, or nullptr (plain engine tests run without one).
  static App* Current();

  const AppOptions& Options() const { return options; }
  World& GetWorld() { return *world; }
  const std::string& DataDir() const { return dataDir; }
  PrefsStore& Prefs() { return *prefs; }

  // One frame of `_dt` seconds of real time.
  void Step(float _dt);
  // Runs frames until Quit, the window closes, or --frames is reached; returns the exit code.
  int Run();
  void Quit(int _exitCode = 0);
  bool QuitRequested() const { return quitRequested; }
  long long FramesRun() const { return framesRun; }

  // Called once after the last frame, before the world is torn down (screenshots, summaries).
  void OnLastFrame(std::function<void()> _func) { lastFrameHooks.push_back(std::move(_func)); }

 private:
  AppOptions options;
  std::string dataDir;
  DataDirLock dataDirLock;
  int startupExitCode = -1;
  bool refused = false;  // another game holds the data directory
  std::unique_ptr<PrefsStore> prefs;
  std::string assetsRootBefore;  // the resources root this app replaced, given back when it ends
  std::unique_ptr<World> world;
  std::vector<std::function<void()>> lastFrameHooks;
  bool quitRequested = false;
  int exitCode = 0;
  long long framesRun = 0;
};

}  // namespace eng
