/*
 * Finds the ShotFlow in the world and remembers it; when there is none, it creates an object with
 * a flow that holds only a flag and the default shot time.
 */
#include "ball/shot_flow.h"

#include "engine/core/world.h"
#include "engine/scene/game_object.h"

namespace ball {

namespace {
// The flags alone, for a ball that plays without a level flow.
class BareShotFlow final : public ShotFlow {
 public:
  PlayerInput* TouchInput() const override { return nullptr; }
  bool IsMoveBall() const override { return isMoveBall; }
  void SetIsMoveBall(bool _value) override { isMoveBall = _value; }
  // With this constant true, PlayerInput::MayAim depends on the move flag alone.
  bool IsWaitInput() const override { return true; }
  float LevelTime() const override { return DEFAULT_LEVEL_TIME; }

 private:
  bool isMoveBall = false;
};

// Once this no longer resolves, Current searches again.
eng::Ref<ShotFlow> current;
}  // namespace

ShotFlow* ShotFlow::Current() {
  if (ShotFlow* cached = current.Get()) return cached;
  ShotFlow* found = eng::FindObjectOfType<ShotFlow>();
  if (!found) found = eng::GameObject::Create("(singleton) ShotFlow")->AddComponent<BareShotFlow>();
  current = eng::Ref<ShotFlow>(found);
  return found;
}

}  // namespace ball
