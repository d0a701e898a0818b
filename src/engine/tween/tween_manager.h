#pragma once
// Runs every live tween once per frame, after routines and before LateUpdate.
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Tween;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  // `_deltaTime` is game time, `_unscaledDeltaTime` real time (for tweens set to real time).
  void Update(float _deltaTime, float _unscaledDeltaTime);
  void Add(std::shared_ptr<Tween> _tween);
  void KillAll();
  size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<Tween>> tweens;
};

}  // namespace eng
