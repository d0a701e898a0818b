// Ricochet's entry point: parse the command line, build the app, load the first scene, run.
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "content/content_cache.h"
#include "content/sounds/sound_check.h"
#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/video/clip_facts_cache.h"
#include "scenes/arena_bench/arena_bench.h"
#include "scenes/render_bench/render_bench.h"
#include "scenes/scenes.h"
#include "sdk/mediation/ad_network_options.h"

int main(int argc, char** argv) {
  eng::AppOptions options;
  if (int code = eng::ParseCommandLine(argc, argv, options); code >= 0) return code;
  if (int code = sdk::mediation::ApplyCommandLine(options); code >= 0) return code;  // --ads
  // --sound-check and --bench run without an app or a window.
  if (options.soundCheck) return content::sounds::RunSoundCheck();
  if (options.bench == "render")
    return scenes::render_bench::RunRenderBenchCommand(options.windowWidth, options.windowHeight, options.gles,
                                                       options.screenshot);
  if (!options.bench.empty())
    return scenes::arena_bench::RunBenchCommand(options.bench, options.benchSkittles, options.benchPush);
  eng::App app(options);
  if (int code = app.StartupExitCode(); code >= 0) return code;
  // Sprites, sounds and icons made once per version of their recipes (tests leave the cache off).
  content::UseContentCache(content::DefaultContentCacheDir());
  const std::vector<std::string> shipped = content::DefaultShippedContentDirs(eng::Resources::Root());
  content::UseShippedContent(shipped);
  eng::ClipFacts::UseCacheDir(content::ContentCacheDir());  // clips known without loading the decoders
  for (const std::string& dir : shipped)
    if (std::filesystem::exists(std::filesystem::path(dir) / content::SHIPPED_CLIP_FACTS)) {
      eng::ClipFacts::UseShipped((std::filesystem::path(dir) / content::SHIPPED_CLIP_FACTS).string());
      break;
    }
  scenes::RegisterAll(app);
  if (options.autoplay > 0) autoplay::Autoplayer::Install(app, options.autoplay);
  return app.Run();
}
