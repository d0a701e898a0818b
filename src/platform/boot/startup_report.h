#pragma once
// Writes one log line with the time since the program started when a start-up milestone is
// reached, so start-up can be measured from outside ("BOOT: main screen interactive after
// 143.2 ms (unix 1766600000.123, frame 12)"). Without a screen manager the milestone is this
// object's first frame on screen; with one, the main screen shown and taking input.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Lumo::UI {
class UIManager;
}

namespace platform {

class StartupReport : public eng::Component {
 public:
  std::string milestone;                   // set in the scene, e.g. "loading screen drawn"
  eng::Ref<Lumo::UI::UIManager> uiManager;  // optional, see above
  bool reported = false;

  void Update() override;

 private:
  bool Reached() const;
  int framesSeen = 0;
};

}  // namespace platform
