// Ricochet's entry point: parse the command line, build the app, load the first scene, run.
#include "content/sounds/sound_check.h"  // services: --sound-check
#include "engine/app/app.h"
#include "platform/autoplay/autoplayer.h"  // autoplay: --autoplay N
#include "scenes/scenes.h"

int main(int argc, char** argv) {
  eng::AppOptions options;
  if (int code = eng::ParseCommandLine(argc, argv, options); code >= 0) return code;
  if (options.soundCheck) return content::sounds::RunSoundCheck();  // services: --sound-check, no app or window
  eng::App app(options);
  if (int code = app.StartupExitCode(); code >= 0) return code;
  scenes::RegisterAll(app);
  if (options.autoplay > 0) autoplay::Autoplayer::Install(app, options.autoplay);  // autoplay: --autoplay N
  return app.Run();
}
