// Ricochet's entry point: parse the command line, build the app, load the first scene, run.
#include "autoplay/autoplayer.h"
#include "content/content_cache.h"
#include "content/sounds/sound_check.h"
#include "engine/app/app.h"
#include "engine/video/clip_facts_cache.h"
#include "scenes/arena_bench/arena_bench.h"
#include "scenes/scenes.h"
#include "sdk/mediation/ad_network_options.h"

int main(int argc, char** argv) {
  eng::AppOptions options;
  if (int code = eng::ParseCommandLine(argc, argv, options); code >= 0) return code;
  if (int code = sdk::mediation::ApplyCommandLine(options); code >= 0) return code;  // --ads
  // --sound-check and --bench run without an app or a window.
  if (options.soundCheck) return content::sounds::RunSoundCheck();
  if (!options.bench.empty()) return scenes::arena_bench::RunBenchCommand(options.bench, options.benchSkittles, options.benchPush);
  eng::App app(options);
  if (int code = app.StartupExitCode(); code >= 0) return code;
  // Sprites, sounds and icons made once per version of their recipes (tests leave the cache off).
  content::UseContentCache(content::DefaultContentCacheDir());
  eng::ClipFacts::UseCacheDir(content::ContentCacheDir());  // clips known without loading the decoders
  scenes::RegisterAll(app);
  if (options.autoplay > 0) autoplay::Autoplayer::Install(app, options.autoplay);
  return app.Run();
}
