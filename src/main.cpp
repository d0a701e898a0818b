// Ricochet's entry point: parse the command line, build the app, load the first scene, run.
#include "autoplay/autoplayer.h"  // autoplay: --autoplay N
#include "content/content_cache.h"  // perf: sprites and sounds made once per recipe version
#include "content/sounds/sound_check.h"  // services: --sound-check
#include "engine/app/app.h"
#include "scenes/arena_bench/arena_bench.h"  // perf: --bench arena
#include "scenes/scenes.h"
#include "sdk/mediation/ad_network_options.h"  // ads: --ads

int main(int argc, char** argv) {
  eng::AppOptions options;
  if (int code = eng::ParseCommandLine(argc, argv, options); code >= 0) return code;
  if (int code = sdk::mediation::ApplyCommandLine(options); code >= 0) return code;  // ads: --ads
  if (options.soundCheck) return content::sounds::RunSoundCheck();  // services: --sound-check, no app or window
  if (!options.bench.empty()) return scenes::arena_bench::RunBenchCommand(options.bench, options.benchSkittles);  // perf: no app or window
  eng::App app(options);
  if (int code = app.StartupExitCode(); code >= 0) return code;
  content::UseContentCache(content::DefaultContentCacheDir());  // perf: tests leave it off
  scenes::RegisterAll(app);
  if (options.autoplay > 0) autoplay::Autoplayer::Install(app, options.autoplay);  // autoplay: --autoplay N
  return app.Run();
}
