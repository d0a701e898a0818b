/*
 * Builds the loading screen in code: a canvas with a backdrop, a title and a progress bar, then a
 * separate loader object whose component is handed the bar, the percent text and the scene names.
 * The widgets come first because the loader needs references to them.
 */
#include "scenes/boot_scene.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "platform/boot/dont_sleep_mode.h"
#include "platform/boot/start_loading_screen.h"
#include "platform/boot/startup_report.h"
#include "scenes/game_scene.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {
using eng::Color;
using namespace scenes::ui;

const Color BACKDROP = Color::Hex(0x2B3A55);
const Color BAR_TRACK = Color::Hex(0x1B2538);
const Color BAR_FILL = Color::Hex(0x5BC46A);
constexpr glm::vec2 BAR_SIZE{720.0f, 44.0f};
}  // namespace

void BuildBootScene(const std::string& _nextScene) {
  eng::GameObject* canvasObject = eng::GameObject::Create("Canvas");
  canvasObject->AddComponent<eng::UIRect>();
  canvasObject->AddComponent<eng::Canvas>();
  eng::Transform* canvas = &canvasObject->transform;

  Picture("Backdrop", canvas, Fill(), "", BACKDROP);
  Label("Title", canvas, At({0.5f, 0.6f}, {0, 0}, {1000, 220}), "Ricochet", 150.0f);

  // The track shares the fill's centre and is 16 larger each way, 736 by 60, which leaves a rim of
  // 8 on every side.
  Picture("BarTrack", canvas, At({0.5f, 0.42f}, {0, 0}, BAR_SIZE + glm::vec2(16.0f)), "", BAR_TRACK);
  eng::Image* fill = Picture("BarFill", canvas, At({0.5f, 0.42f}, {0, 0}, BAR_SIZE), "", BAR_FILL);
  // Progress shows through fillAmount, which starts at 0 for an empty bar growing from the left;
  // the rectangle itself keeps its full size.
  fill->type = eng::Image::Type::FILLED;
  fill->fillMethod = eng::Image::FillMethod::HORIZONTAL;
  fill->fillOrigin = eng::Image::LEFT;
  fill->fillAmount = 0.0f;
  eng::Text* percent = Label("Percent", canvas, At({0.5f, 0.42f}, {0, -90}, {400, 90}), "0%", 56.0f);

  eng::GameObject* loader = eng::GameObject::Create("Loader");
  auto* screen = loader->AddComponent<platform::StartLoadingScreen>();
  screen->progress = eng::Ref<eng::Text>(percent);
  screen->bar = eng::Ref<eng::Image>(fill);
  screen->nextSceneName = _nextScene;
  // Set separately from the next scene so that an unknown name passed by the caller still leads to
  // the game.
  screen->fallbackSceneName = GAME_SCENE;
  loader->AddComponent<platform::DontSleepMode>();
  loader->AddComponent<platform::StartupReport>()->milestone = "loading screen drawn";
}

}  // namespace scenes
