#pragma once
// The chest's interface screen, shown by the level flow instead of the win screen when the keys
// are complete: the attempt dots, the header while attempts are left, the advert button for more
// attempts, the thank-you or continue text and the continue button to the win screen. Showing it
// shows the chest game (a new one of `freeAttempts`, or the one a closed game left unfinished);
// continue ends it and spends the keys.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng
namespace level {
class LevelManager;
}  // namespace level

namespace economy {

class LootBoxManager;

class ChestScreen : public eng::Component {
 public:
  // Set in the scene.
  int freeAttempts = 3;
  std::vector<eng::Ref<eng::GameObject>> attemptsViewPoints;
  eng::Ref<eng::GameObject> backgroundKeys;
  eng::Ref<eng::Button> buttonGetAttempts;
  eng::Ref<eng::GameObject> header;
  eng::Ref<eng::Button> buttonContinue;
  eng::Ref<eng::GameObject> textThanks;
  eng::Ref<eng::GameObject> textContinue;
  eng::Ref<eng::GameObject> winScreen;
  eng::Ref<LootBoxManager> lootBoxManager;
  eng::Ref<level::LevelManager> levelManager;  // its keys are spent when the chest game ends

  // Continue only once the attempts are spent and no box is opening; the texts and the header.
  void UpdateShowButtonContinue();
  void ButtonContinue();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace economy
