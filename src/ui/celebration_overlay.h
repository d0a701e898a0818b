#pragma once
// Celebration effects (confetti on a strike or a cleared sublevel) drawn into the interface: a
// second camera, riding on the main one, draws only the celebration layer into a picture that
// sits in the canvas just above the topmost backdrop showing (a screen's shade, a backdrop, the
// windows' blackout; see EffectsBackdrop), or above the arena when none shows. So the confetti is
// never dulled by a shade and never covers a panel, a text or a button. The camera runs only
// while one of the effects is alive, so the extra pass costs nothing the rest of the time.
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
  eng::Ref<eng::Camera> mainCamera;     // the view the effects are seen through
  eng::Ref<eng::Camera> effectsCamera;  // draws only the celebration layer
  eng::Ref<eng::RawImage> picture;      // shows what it drew, over the whole canvas
  eng::Ref<eng::GameObject> aboveArena;  // where the picture sits while no backdrop shows
  std::vector<eng::Ref<eng::ParticleSystem>> effects;

  // Moves `_effects` to the layer `_layer`, takes that layer out of `_mainCamera`, builds the
  // camera and puts the picture and this component on `_aboveArena`: a full-canvas element of
  // the interface, above the arena and below every screen. Returns the component.
  static CelebrationOverlay* Create(eng::Camera* _mainCamera, int _layer,
                                    const std::vector<eng::ParticleSystem*>& _effects, eng::GameObject* _aboveArena);

  // The element the picture goes on now: the active backdrop drawn last, else `aboveArena`.
  eng::GameObject* PictureParent() const;

  // True while any of the effects has particles in flight (or is still emitting).
  bool AnyAlive() const;

  void LateUpdate() override;
};

}  // namespace Lumo::UI
