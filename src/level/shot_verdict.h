#pragma once
// How a shot went, by the one rule the level flow uses twice: when the ball stops, to announce the
// shot (notification, sound, analytics), and one second later, to act on it (next attempt,
// sublevel, win or loss) with the standing skittles counted again, because a skittle may still
// topple in between. The two may therefore differ: a "Good hit!" whose last skittle falls during
// the delay clears the sublevel, counted as a strike.
namespace level {

enum class ShotOutcome {
  STRIKE,           // the first shot cleared the sublevel
  CLEARED,          // a later shot cleared it
  ANOTHER_ATTEMPT,  // skittles stand and an attempt is left
  LOST,             // skittles stand after the last attempt
};

// `_attempt`: attempts already used in the sublevel (0 for the first shot); `_standing`: skittles
// still standing; `_attempts`: attempts per sublevel.
constexpr ShotOutcome JudgeShot(int _attempt, int _standing, int _attempts) {
  if (_standing == 0) return _attempt == 0 ? ShotOutcome::STRIKE : ShotOutcome::CLEARED;
  return _attempt + 1 < _attempts ? ShotOutcome::ANOTHER_ATTEMPT : ShotOutcome::LOST;
}

// The first shot left every skittle standing: announced as such instead of by its outcome.
constexpr bool NothingHit(int _attempt, int _standing, int _started) {
  return _attempt == 0 && _standing > 0 && _standing == _started;
}

}  // namespace level
