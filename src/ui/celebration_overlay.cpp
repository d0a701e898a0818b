#include "ui/celebration_overlay.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_rect.h"
#include "ui/effects_backdrop.h"

namespace Lumo::UI {
namespace {
// The sibling indices from the root down to `_t`: the interface draws in this order, so of two
// elements the one with the larger path draws later (above).
std::vector<int> DrawPath(const eng::Transform* _t) {
  std::vector<int> path;
  for (; _t; _t = _t->GetParent()) path.push_back(_t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

CelebrationOverlay* CelebrationOverlay::Create(eng::Camera* _mainCamera, int _layer,
                                               const std::vector<eng::ParticleSystem*>& _effects,
                                               eng::GameObject* _aboveArena) {
  if (!_mainCamera || !_aboveArena || _layer < 0 || _layer >= 32) return nullptr;
  const uint32_t bit = 1u << _layer;
  _mainCamera->cullingMask &= ~bit;

  eng::GameObject* camObject = eng::GameObject::Create("CelebrationCamera", &_mainCamera->gameObject->transform);
  auto* cam = camObject->AddComponent<eng::Camera>();
  cam->cullingMask = bit;
  cam->clear = eng::CameraClear::COLOR;
  cam->backgroundColor = eng::Color(0.0f, 0.0f, 0.0f, 0.0f);  // transparent where no confetti flies
  cam->targetTexture = std::make_shared<eng::RenderTexture>();  // follows the screen's size
  cam->SetEnabled(false);

  eng::GameObject* view = eng::GameObject::Create("Celebration", &_aboveArena->transform);
  view->AddComponent<eng::UIRect>()->Stretch();
  auto* image = view->AddComponent<eng::RawImage>();
  image->raycastTarget = false;  // confetti never takes a tap meant for a button
  image->texture = cam->targetTexture;
  view->SetActive(false);

  auto* overlay = _aboveArena->AddComponent<CelebrationOverlay>();
  overlay->aboveArena = eng::Ref<eng::GameObject>(_aboveArena);
  overlay->mainCamera = eng::Ref<eng::Camera>(_mainCamera);
  overlay->effectsCamera = eng::Ref<eng::Camera>(cam);
  overlay->picture = eng::Ref<eng::RawImage>(image);
  for (eng::ParticleSystem* fx : _effects) {
    if (!fx) continue;
    fx->gameObject->layer = _layer;
    overlay->effects.emplace_back(fx);
  }
  return overlay;
}

bool CelebrationOverlay::AnyAlive() const {
  // An effect that has been destroyed counts as finished.
  for (const auto& fx : effects)
    if (const eng::ParticleSystem* p = fx.Get(); p && p->IsAlive()) return true;
  return false;
}

eng::GameObject* CelebrationOverlay::PictureParent() const {
  eng::GameObject* best = aboveArena.Get();
  std::vector<int> bestPath;
  for (EffectsBackdrop* backdrop : EffectsBackdrop::Enabled()) {
    if (!backdrop->IsActiveAndEnabled() || backdrop->IsDestroying()) continue;
    std::vector<int> path = DrawPath(backdrop->transform);
    if (bestPath.empty() || path > bestPath) {
      bestPath = std::move(path);
      best = backdrop->gameObject;
    }
  }
  return best;
}

void CelebrationOverlay::LateUpdate() {
  eng::Camera* cam = effectsCamera.Get();
  eng::RawImage* image = picture.Get();
  if (!cam || !image) return;
  const bool on = AnyAlive();
  if (const eng::Camera* main = mainCamera.Get(); main && on) {
    // The same lens as the view, so the confetti lands where it would have in the scene.
    cam->fieldOfView = main->fieldOfView;
    cam->nearClipPlane = main->nearClipPlane;
    cam->farClipPlane = main->farClipPlane;
    cam->letterboxAspect = main->letterboxAspect;
    cam->fitAspect = main->fitAspect;
  }
  if (cam->IsEnabled() != on) cam->SetEnabled(on);
  if (on) {
    // Last among the backdrop's children: over the shade itself, under the panels after it.
    eng::GameObject* parent = PictureParent();
    eng::Transform* t = &image->gameObject->transform;
    if (parent && t->GetParent() != &parent->transform) t->SetParent(&parent->transform, false);
    if (parent && t->GetSiblingIndex() + 1 != static_cast<int>(parent->transform.ChildCount())) t->SetAsLastSibling();
  }
  if (image->gameObject->ActiveSelf() != on) image->gameObject->SetActive(on);
}

}  // namespace Lumo::UI
