/*
 * Turns world points into screen pixels and back for a perspective view. The rectangle from
 * PixelRectFor gives the aspect, the aspect gives the vertical field, and that field shapes both
 * the projection matrix and the picking rays. Drawing and picking agree only while both take the
 * aspect from the same rectangle. ScreenToWorldPoint builds on ScreenPointToRay, and no result is
 * stored between calls.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/scene/game_object.h"

namespace eng {

Camera* Camera::Main() {
  if (!World::Exists()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->gameObject->CompareTag(GAME_VIEW_TAG)) return c;
    if (!first) first = c;
  }
  return first;
}

ScreenRect Camera::PixelRectFor(int _width, int _height) const {
  float w = static_cast<float>(std::max(1, _width)), h = static_cast<float>(std::max(1, _height));
  if (letterboxAspect <= 0.0f) return {0, 0, w, h};
  // A 1920 x 1080 target at 9:16 is too wide: the view becomes round(607.5) = 608 pixels wide and
  // starts at (1920 - 608) / 2 = 656. Whole numbers survive the renderer's casts to integer
  // viewports.
  if (w / h > letterboxAspect) {
    float vw = std::round(h * letterboxAspect);
    return {std::floor((w - vw) * 0.5f), 0, vw, h};
  }
  float vh = std::round(w / letterboxAspect);
  return {0, std::floor((h - vh) * 0.5f), w, vh};
}

float Camera::Aspect() const {
  ScreenRect r = PixelRect();
  return r.width / std::max(1.0f, r.height);
}

float Camera::VerticalFieldOfView(float _aspect) const {
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  if (fitAspect <= 0.0f || _aspect <= 0.0f || _aspect >= fitAspect) return fov;
  // Keeps the horizontal half-width tan(fov / 2) * fitAspect. With 60 degrees, fitAspect 1 and a
  // view of 0.5, the tangent doubles to 1.155 and the field becomes about 98 degrees.
  float tanHalf = std::tan(glm::radians(fov) * 0.5f) * fitAspect / _aspect;
  return std::clamp(glm::degrees(2.0f * std::atan(tanHalf)), 1.0f, 179.0f);
}

glm::mat4 Camera::ViewMatrix() const {
  // Our frame is left-handed (+Z forward); GL's view space looks down -Z, hence the flip.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), transform->GetPosition()) * glm::mat4_cast(transform->GetRotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float _aspect) const {
  float fov = glm::radians(VerticalFieldOfView(_aspect));
  float n = std::max(1e-4f, nearClipPlane);
  // The far plane is kept beyond the near one, since equal planes would divide by zero in the
  // projection.
  float f = std::max(n * 1.001f, farClipPlane);
  return glm::perspective(fov, std::max(1e-4f, _aspect), n, f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& _world) const {
  ScreenRect r = PixelRect();
  glm::vec4 view = ViewMatrix() * glm::vec4(_world, 1.0f);
  glm::vec4 clip = ProjectionMatrix(r.width / std::max(1.0f, r.height)) * view;
  float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& _screen) const {
  Ray ray = ScreenPointToRay(glm::vec2(_screen));
  // The ray's direction has forward component cos(angle to the axis); scale to reach depth z.
  glm::vec3 fwd = transform->Forward();
  float along = glm::dot(ray.direction, fwd);
  glm::vec3 eye = transform->GetPosition();
  return eye + ray.direction * (_screen.z / std::max(1e-6f, along));
}

Ray Camera::ScreenPointToRay(const glm::vec2& _screen) const {
  ScreenRect r = PixelRect();
  glm::vec2 ndc((_screen.x - r.x) / std::max(1.0f, r.width) * 2.0f - 1.0f,
                (_screen.y - r.y) / std::max(1.0f, r.height) * 2.0f - 1.0f);
  float aspect = r.width / std::max(1.0f, r.height);
  float tanHalf = std::tan(glm::radians(VerticalFieldOfView(aspect)) * 0.5f);
  glm::vec3 local(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
  glm::vec3 dir = glm::normalize(transform->GetRotation() * local);
  glm::vec3 eye = transform->GetPosition();
  float n = std::max(1e-4f, nearClipPlane);
  // The z of the normalized local direction is the cosine to the axis, so dividing by it reaches
  // the near plane, not a sphere around the eye.
  return {eye + dir * (n / glm::normalize(local).z), dir};
}

}  // namespace eng
