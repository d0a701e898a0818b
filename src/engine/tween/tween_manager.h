#pragma once
// Runs every live tween once per frame, after routines and before LateUpdate, and owns the tweens
// that are not inside a sequence. One per world (World::Tweens()); the factories of eng::Tweens
// add to the current world's.
//
// A tween added during a frame first advances in the next frame, so a tween made by a tween's
// callback, by Update or by a test between steps all start the same way. Killing (one tween, by
// target, or all) is safe from anywhere, callbacks included: killed tweens are swept after the
// pass, never while one of their callbacks may still be running.
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Tween;
class Object;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // `_deltaTime` is game time, `_unscaledDeltaTime` real time (for tweens set to real time);
  // seconds, usually 1/60.
  void Update(float _deltaTime, float _unscaledDeltaTime);
  // Takes shared ownership; a tween that is later put in a sequence is left to the sequence.
  void Add(std::shared_ptr<Tween> _tween);
  // Kills every tween (completing them first with `_complete`).
  void KillAll(bool _complete = false);
  // Kills the tweens whose target is `_target` (for a scene object: or one of its components);
  // returns how many.
  int Kill(const Object* _target, bool _complete = false);
  bool IsTweening(const Object* _target) const;
  // Live tweens not inside a sequence, including those waiting for their first frame.
  size_t ActiveCount() const;

 private:
  bool Matches(const Tween& _tween, const Object* _target) const;
  std::vector<std::shared_ptr<Tween>> Snapshot() const;
  void Sweep();

  std::vector<std::shared_ptr<Tween>> tweens;    // advanced every frame, in the order added
  std::vector<std::shared_ptr<Tween>> incoming;  // added this frame
  bool updating = false;
};

}  // namespace eng
