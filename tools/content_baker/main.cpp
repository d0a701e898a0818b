// content_baker: makes the sprites, sounds and skin icons the game would otherwise make on its
// first start-up, as the content cache's files, so they can be installed with the game.
//
//   content_baker OUT_DIR [ASSETS_DIR]
//
// With the assets folder (default: the source tree's), the promotion clips' facts are written
// too, so a first start-up needs no video decoder either.
//
// The build runs it into <build>/baked (installed as <assets>/Baked). The files carry the
// recipes' version of the build that made them, so a game of another version ignores them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/ball_skins.h"
#include "content/character_skins.h"
#include "content/content_cache.h"
#include "content/sounds/game_sounds.h"
#include "content/sprites/sprite_painter.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"
#include "engine/video/clip_facts_cache.h"
#include "engine/video/video_clip.h"

int main(int _argc, char** _argv) {
  if (_argc < 2 || _argc > 3 || !*_argv[1]) {
    std::fprintf(stderr, "usage: content_baker OUT_DIR [ASSETS_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(_argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  eng::Log::SetConsoleLevel(eng::LogLevel::WARNING);
  // The written files hold every pixel, as a windowed game reads them.
  eng::Sprites::KeepPixels(true);
  content::UseContentCache(out.string());
  content::sounds::GameSounds();
  content::PaintSprites();
  content::BallSkins();
  content::CharacterSkins();
  if (_argc == 3) eng::Resources::SetRoot(_argv[2]);
  std::vector<std::pair<std::string, eng::ClipFacts::Facts>> clips;
  const auto videos = std::filesystem::path(eng::Resources::Root()) / "Resources" / "Videos";
  for (const auto& e : std::filesystem::directory_iterator(videos, ec)) {
    if (e.path().extension() != ".webm") continue;
    auto clip = eng::VideoClip::Open(e.path().string());
    if (!clip->Readable()) return 1;  // logged
    clips.push_back(
        {e.path().string(), {clip->Width(), clip->Height(), clip->FrameRate(), clip->Length(), clip->FrameCount()}});
  }
  if (!eng::ClipFacts::WriteShipped((out / content::SHIPPED_CLIP_FACTS).string(), clips)) return 1;

  const std::string version = content::ContentRecipesVersion();
  int files = 0;
  for (const char* kind : {"sounds", "sprites", "portraits"})
    files += std::filesystem::exists(out / (std::string(kind) + "-" + version + ".bin"), ec) ? 1 : 0;
  if (files != 3) {
    std::fprintf(stderr, "content_baker: %d of 3 files written in %s\n", files, out.string().c_str());
    return 1;
  }
  return 0;
}
