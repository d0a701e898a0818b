#pragma once
// The first scene's loading screen: loads `nextSceneName` in the background and shows how far the
// load has come, as a percentage and a bar, easing toward the reported progress so it never jumps.
// When the load is done the engine switches to the loaded scene, which ends this screen with its
// own. A scene name that is not registered is reported and `fallbackSceneName` is built directly.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace eng {
class Image;
class Text;
struct AsyncOperation;
}  // namespace eng

namespace platform {

class StartLoadingScreen : public eng::Component {
 public:
  // Set in the scene; both optional.
  eng::Ref<eng::Text> progress;  // shows "{0}%"
  eng::Ref<eng::Image> bar;      // its fill amount shows the progress
  std::string nextSceneName;
  // Built synchronously when nextSceneName names no scene, so the player never gets a black window.
  std::string fallbackSceneName;

  // Displayed progress (0..1) and the latest one reported by the background load.
  float currentValueProgress = 0.0f;
  float targetValueProgress = 0.0f;
  // Most the displayed progress moves in one frame.
  static constexpr float MAX_STEP_PER_FRAME = 0.1f;

  // "{0}%" of a displayed progress, truncated: 0.999 gives "99%".
  static std::string FormatPercent(float _progress);

  void Start() override;
  // The background load once started (null before), for tests and a screen that holds it at 90 %.
  const std::shared_ptr<eng::AsyncOperation>& Operation() const { return operation; }

 private:
  eng::Routine LoadAsyncScene();
  void Show();
  std::shared_ptr<eng::AsyncOperation> operation;
};

}  // namespace platform
