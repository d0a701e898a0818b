#pragma once
// The play area, under the main screen (the first aim starts the level) and the game screen:
// once input opens and the arena has settled, the finger aims with the predicted path of the whole
// shot and lets go. Now and then, by a random draw, a level is left once by the back button and
// started again; tests may have it shoot wild to reach lose screens.
#include <unordered_map>

#include <glm/vec2.hpp>

#include "autoplay/screens/hands.h"
#include "autoplay/screens/screen_player.h"

namespace autoplay {

class PlayAreaPlayer final : public ScreenPlayer {
 public:
  explicit PlayAreaPlayer(Hands& _hands) : hands(_hands) {}
  bool Plays(const Look& _look) override;
  void Play(const Look& _look) override;

 private:
  bool Aim(const Look& _look);
  // Whether to leave the current level by the back button now (at most once per level).
  bool LeaveLevelNow(level::LevelManager& _flow);
  // Taps the way out of whatever covers the play area, once it has covered it for a while.
  bool ClearWayToPlayArea(const Look& _look, eng::GameObject* _cover);

  Hands& hands;
  double waitingFor = 0.0;  // input open, ball still
  glm::vec2 lastAim{0.0f, 1.0f};
  std::unordered_map<long long, int> triesOf;  // aims taken per arena, attempt and skittles left
  int leaveDecidedFor = -1;  // the level whose leaving was drawn
  int leaveAtSublevel = -1;  // -1: this level is played through
};

}  // namespace autoplay
