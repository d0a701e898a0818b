#pragma once
// The shots left in the arena, on the game screen: one ball icon per attempt, emptied the
// moment a shot is fired (not when its verdict comes), and a "Last shot!" cue while the player
// lines up the final one, so losing an arena never comes as a surprise.
//
// It reads the level flow each frame rather than following its events: the count depends on
// the attempts, the shot in flight and the pending verdict together, and a poll of three values
// cannot miss an order of events.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
}
namespace level {
class LevelManager;
}

namespace economy {

class ShotsLeftView : public eng::Component {
 public:
  // Set in the scene.
  level::LevelManager* flow = nullptr;
  // One per attempt, left to right; the first child of each is its "ball still there" mark.
  std::vector<eng::Ref<eng::GameObject>> icons;
  eng::Ref<eng::GameObject> lastShotCue;  // shown while the last shot is awaited
  float popSeconds = 0.25f;               // an icon that empties gives a short pop

  // What the view shows for the flow's state: shots left (0..icons), and whether to cue the last.
  struct Shown {
    int left = 0;
    bool lastShotCue = false;
  };
  static Shown ForFlow(int _attempts, int _attemptsTaken, bool _shotUnderWay, bool _waitingForShot);

  void LateUpdate() override;
  Shown Current() const { return shown; }

 private:
  void Show(Shown _shown);
  Shown shown{-1, false};
  eng::TweenHandle pop;
};

}  // namespace economy
