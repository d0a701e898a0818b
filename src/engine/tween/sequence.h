#pragma once
// Sequences: tweens, pauses and callbacks laid out on one timeline and played as one tween.
//
// Placing: Append puts a tween after everything so far, Join starts it together with the item
// placed last, Insert at a given time, Prepend before everything (moving the rest later). A
// tween's own delay shifts it within the sequence. Intervals are empty time; callbacks run when
// the playhead reaches their time (items at the same time in the order they were added; a
// callback at the very end runs once, as the sequence completes).
//
// Ownership: a tween added to a sequence belongs to the sequence from then on; the manager no
// longer runs it by itself. Nested tweens read their start values when the playhead first reaches
// them, so a tween placed after another that moves the same value starts where that one ended.
// Build a sequence fully in the frame that creates it: once it has started, adding is refused.
// A sequence is linear in time unless an ease is set; if a nested tween's target dies, the whole
// sequence dies silently with it.
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace eng {

class SequenceTween final : public Tween {
 public:
  SequenceTween();

  // Each returns false (and changes nothing) for an empty, finished or already placed tween, or
  // once the sequence has started; the asserts in debug builds say which. A tween offered to a
  // sequence that was already killed or has completed is killed too, silently.
  bool Append(const std::shared_ptr<Tween>& _tween);
  bool Join(const std::shared_ptr<Tween>& _tween);
  bool Insert(float _atSeconds, const std::shared_ptr<Tween>& _tween);
  bool Prepend(const std::shared_ptr<Tween>& _tween);
  bool AppendInterval(float _seconds);
  bool PrependInterval(float _seconds);
  bool AppendCallback(TweenCallback _callback);
  bool InsertCallback(float _atSeconds, TweenCallback _callback);

 private:
  struct Item {
    double start;
    double end;
    std::shared_ptr<Tween> tween;  // null for a callback
    TweenCallback callback;
  };

  void Startup() override;
  void Render(double _from, double _to, bool _callbacks) override;
  void Rewind() override;
  bool DescendantTargetDead() const override;
  void Release() override;

  void RewindItems();
  bool CanEdit() const;
  bool CanNest(const std::shared_ptr<Tween>& _tween) const;
  void Place(double _at, const std::shared_ptr<Tween>& _tween);
  void ShiftAll(double _seconds);
  // Plays sequence time `_a` to `_b` (either direction) within one loop.
  void PlaySegment(double _a, double _b, bool _inclusive, bool _callbacks);
  double MapTime(double _local) const;

  std::vector<Item> items;
  double lastPlaced = 0.0;  // where Join puts the next tween
  bool freshLoop = true;    // the next segment starts a pass: items at its very start run too
};

// A handle to a sequence; converts to a TweenHandle to nest it in another sequence.
class SequenceHandle : public TweenControls<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<Tween> _tween);

  SequenceHandle Append(const TweenHandle& _tween) const;
  SequenceHandle Join(const TweenHandle& _tween) const;
  SequenceHandle Insert(float _atSeconds, const TweenHandle& _tween) const;
  SequenceHandle Prepend(const TweenHandle& _tween) const;
  SequenceHandle AppendInterval(float _seconds) const;
  SequenceHandle PrependInterval(float _seconds) const;
  SequenceHandle AppendCallback(TweenCallback _callback) const;
  SequenceHandle InsertCallback(float _atSeconds, TweenCallback _callback) const;

  operator TweenHandle() const { return TweenHandle(tween); }

 private:
  SequenceTween* Seq() const { return static_cast<SequenceTween*>(tween.get()); }
};

}  // namespace eng
