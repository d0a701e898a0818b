#pragma once
// Celebration effects (confetti on a strike or a cleared sublevel) drawn above the interface:
// a second camera, riding on the main one, draws only the celebration layer into a picture that
// a canvas of its own shows over the game's screens, their shades and the windows' blackout, and
// under the test adverts. The camera runs only while one of the effects is alive, so the extra
// pass costs nothing the rest of the time.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class GameObject;
class ParticleSystem;
class RawImage;
}  // namespace eng

namespace Lumo::UI {

class CelebrationOverlay : public eng::Component {
 public:
  // Canvases draw in ascending order: above the game's interface (0), below adverts (1000).
  static constexpr int SORTING_ORDER = 500;

  eng::Ref<eng::Camera> mainCamera;     // the view the effects are seen through
  eng::Ref<eng::Camera> effectsCamera;  // draws only the celebration layer
  eng::Ref<eng::RawImage> picture;      // shows what it drew, over the whole screen
  std::vector<eng::Ref<eng::ParticleSystem>> effects;

  // Moves `_effects` to the layer `_layer`, takes that layer out of `_mainCamera` and builds the
  // camera, the canvas and this component on a new root object. Returns the component.
  static CelebrationOverlay* Create(eng::Camera* _mainCamera, int _layer,
                                    const std::vector<eng::ParticleSystem*>& _effects);

  // True while any of the effects has particles in flight (or is still emitting).
  bool AnyAlive() const;

  void LateUpdate() override;
};

}  // namespace Lumo::UI
