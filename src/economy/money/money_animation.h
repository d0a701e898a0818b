#pragma once
// The coin fly-in that shows money arriving: coin icons burst out over a disc around where the
// money came from, fly to the money counter one after another, and make the counter's coin pulse
// as each lands. The money itself is already in the wallet; the counter counts it up as the
// coins land (the landing callback). The end callback runs after the wait that follows the last
// launch: with the defaults 1.0 s after Play, while the last coins are still in the air (they
// land between 1.7 s and 2.1 s). Several fly-ins may overlap. Deactivating this object drops the
// running fly-ins without their end callbacks, and lands at once every coin still to land.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace eng {
class GameObject;
class Transform;
class UIRect;
}  // namespace eng

namespace Lumo::Money {

class MoneyAnimation : public eng::Component {
 public:
  using IconTemplate = std::function<eng::GameObject*(eng::Transform* _parent)>;

  // Set in the scene.
  eng::Ref<eng::UIRect> defaultStartTransform;  // where coins start when the caller names no start
  eng::Ref<eng::UIRect> finishTransform;        // where they land; its anchors go to every coin
  int countSpawnedIcons = 10;
  IconTemplate iconPrefab;       // one coin: an element with a UIRect
  float circleRadius = 300.0f;   // canvas units of the scatter disc around the start
  eng::Ref<eng::UIRect> finishIcon;  // the counter's coin that pulses at each landing
  float finishScale = 1.3f;      // its scale at the peak of the pulse
  float timeBetweenSpawn = 0.1f;  // seconds between two launches
  float spawnTime = 0.5f;         // mean seconds of a coin's scatter
  float flyTime = 0.5f;           // mean seconds of its flight to the counter
  float deviationTime = 0.1f;     // each duration is drawn from its mean +- this

  // Called as coin `_landed` of `_count` lands (from 1, in landing order, each exactly once).
  using OnLand = std::function<void(int _landed, int _count)>;

  // Runs a fly-in from `_startPosition` (none, or gone: defaultStartTransform), then `_func`.
  // `_onLand` (may be empty) hears every coin land; a coin that cannot be shown lands at once.
  void Play(std::function<void()> _func, eng::UIRect* _startPosition, OnLand _onLand = {});

  // Fly-ins started and not yet at their callback.
  int RunningCount() const { return running; }

  // Deactivation drops the running fly-ins and lands their coins still to land.
  void OnDisable() override;

 private:
  // One fly-in's coins: how many have landed, and who hears it.
  struct Flight {
    int landed = 0;
    int count = 0;
    OnLand onLand;
  };
  using FlightPtr = std::shared_ptr<Flight>;

  eng::Routine FlyIn(std::function<void()> _func, eng::Ref<eng::UIRect> _start, glm::vec2 _startPoint, FlightPtr _flight);
  void LaunchIcon(glm::vec2 _start, FlightPtr _flight);
  void PulseFinishIcon();
  static void Land(const FlightPtr& _flight);

  int running = 0;
  std::vector<FlightPtr> flights;  // fly-ins with coins still to land
};

}  // namespace Lumo::Money
