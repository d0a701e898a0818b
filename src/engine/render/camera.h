#pragma once
// A perspective camera: what part of the scene is drawn where on the screen, and the conversions
// between world points and screen pixels (origin bottom-left, like eng::Screen).
//
// The camera looks along its object's +Z with +X to the right and +Y up. Two ways to meet a window
// of another shape: with `letterboxAspect` (width / height) the view keeps that shape, centred
// with bars beside or above it; with `letterboxAspect` 0 and `fitAspect` set it fills the window
// and widens its field where the window is narrower than `fitAspect`, so a portrait game shows at
// least the same field on any window shape and the interface never lies over bars.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/input/screen.h"
#include "engine/render/color.h"
#include "engine/render/ray.h"
#include "engine/render/render_texture.h"

namespace eng {

enum class CameraClear { GRADIENT, COLOR, DEPTH_ONLY, NOTHING };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 200.0f;
  float letterboxAspect = 9.0f / 16.0f;  // 0: fill the whole window
  // Filling the window: narrower than this (width / height), the vertical field grows so the
  // horizontal field stays that of `fieldOfView` at this shape. 0: `fieldOfView` always.
  float fitAspect = 0.0f;
  // Cameras draw in ascending depth; a later one usually clears DEPTH_ONLY to draw over.
  float depth = 0.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects on layer n
  CameraClear clear = CameraClear::GRADIENT;
  Color backgroundColor = Color::Hex(0x8EC9E8);       // COLOR, and the bottom of the GRADIENT
  Color backgroundTopColor = Color::Hex(0x4C8FD6);    // top of the GRADIENT
  Color letterboxColor = Color::Hex(0x101418);        // the bars outside the view
  // Linear distance fog towards `fogColor` between fogStart and fogEnd (world units).
  bool fog = false;
  Color fogColor = Color::Hex(0x8EC9E8);
  float fogStart = 30.0f;
  float fogEnd = 80.0f;
  // Draws into this picture instead of the screen (before the screen's cameras); none: the
  // screen. A target that follows the screen's size keeps PixelRect and the rays of the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  // The tag of the camera that shows the game, among others drawing into pictures or overlays.
  static constexpr const char* GAME_VIEW_TAG = "GameView";

  // The camera that game code means by "the camera": the first active camera tagged
  // GAME_VIEW_TAG, else the first active camera; nullptr when there is none.
  static Camera* Main();

  // The view's rectangle in pixels of a `_width` x `_height` target (default: the screen, or
  // the render target at the screen's size).
  ScreenRect PixelRect() const {
    if (targetTexture) return PixelRectFor(targetTexture->DrawWidth(Screen::width), targetTexture->DrawHeight(Screen::height));
    return PixelRectFor(Screen::width, Screen::height);
  }
  ScreenRect PixelRectFor(int _width, int _height) const;
  float Aspect() const;  // of PixelRect()
  // The vertical field of view in degrees for a view of `_aspect`: `fieldOfView`, widened by
  // `fitAspect` where the view is narrower.
  float VerticalFieldOfView(float _aspect) const;

  // World to view space (looking down -Z, as GL expects) and the projection for `_aspect`.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float _aspect) const;
  glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

  // x, y: screen pixels from the bottom-left; z: distance in front of the camera along its
  // forward axis (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& _world) const;
  // The inverse: the world point at screen (x, y) and forward distance z.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& _screen) const;
  // From the camera through screen pixel (x, y); starts on the near plane.
  Ray ScreenPointToRay(const glm::vec2& _screen) const;
};

}  // namespace eng
