#include "platform/boot/start_loading_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace platform {

std::string StartLoadingScreen::FormatPercent(float _progress) {
  // A hair of slack: 0.3 reached by adding 0.1 three times in floats still reads 30 %.
  return fmt::format("{}%", static_cast<int>(_progress * 100.0f + 1e-3f));
}

void StartLoadingScreen::Start() {
  currentValueProgress = 0.0f;
  StartCoroutine(LoadAsyncScene());
}

eng::Routine StartLoadingScreen::LoadAsyncScene() {
  // One frame first, so the loading screen is on screen before the expensive work begins.
  co_await eng::NextFrame();
  eng::World& world = eng::World::Current();
  operation = world.LoadSceneAsync(nextSceneName);
  while (!operation->isDone) {
    targetValueProgress = operation->progress;
    const float step = targetValueProgress - currentValueProgress;
    currentValueProgress += std::clamp(step, -MAX_STEP_PER_FRAME, MAX_STEP_PER_FRAME);
    Show();
    co_await eng::NextFrame();
  }
  if (operation->failed) {
    eng::Log::Error("BOOT", "no scene named '{}' to load; building '{}' directly", nextSceneName, fallbackSceneName);
    if (!fallbackSceneName.empty() && fallbackSceneName != nextSceneName) world.LoadScene(fallbackSceneName);
  }
}

void StartLoadingScreen::Show() {
  if (eng::Text* t = progress.Get()) t->text = FormatPercent(currentValueProgress);
  if (eng::Image* b = bar.Get()) b->fillAmount = currentValueProgress;
}

}  // namespace platform
