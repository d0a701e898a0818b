#pragma once
// The UI frame system: lays out every canvas, routes pointers to UI elements and draws the canvases
// and immediate-mode labels over the 3D view.
//
// Per frame: at BeginFrame (after input) the canvases are laid out and this frame's pointers are
// turned into pointer-down, pointer-up, click and drag events; at draw time (the render overlay)
// they are laid out again, so the picture shows this frame's final state, and drawn in tree order.
// Headless, layout and events run and nothing is drawn.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_overlay.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"

namespace eng {

class Canvas;
class Graphic;
class UIRect;
class UIRenderer;

class UISystem : public FrameSystem, public RenderOverlay {
 public:
  // Frame order among the systems: after input (the touch list) and the render system (the window's
  // size), and so torn down before the render system, while the GL context still exists.
  static constexpr int ORDER = 1100;
  // Overlay order: above the 3D scene; test adverts draw above the UI with a higher order.
  static constexpr int OVERLAY_ORDER = 100;

  UISystem();
  ~UISystem() override;

  // The current world's UI system, or nullptr.
  static UISystem* Current();

  // Pointer input for the next frame, replacing the touch list: tests and tools feed pointers
  // here. `_down` false (or a pointer no longer fed) releases it.
  void FeedPointer(int _pointerId, glm::vec2 _screenPx, bool _down);
  void ClearFedPointers();
  // Pixels a pressed pointer must travel before a drag begins.
  float dragThresholdPx = 10.0f;

  // The topmost element under a screen point that takes raycasts, or nullptr (lays out first, so
  // it sees changes made since the frame began).
  GameObject* Raycast(glm::vec2 _screenPx);
  // Whether that pointer is down, or was last seen, over an element that takes raycasts.
  bool IsPointerOverUI(int _pointerId = 0);
  // Whether the press of that pointer went to a UI element (a button, a scroll area, ...).
  bool IsPointerCaptured(int _pointerId = 0) const;

  void BeginFrame() override;
  void EndFrame() override;
  void DrawOverlay(int _widthPx, int _heightPx) override;

  // Lays out and fills the draw list for a framebuffer of that size without any GL (tests,
  // benchmarks); DrawOverlay does the same and then draws it.
  const DrawList& BuildDrawList(int _widthPx, int _heightPx);
  void Layout();

  void AddLabel(const ScreenRect& _rect, const std::string& _text, const LabelStyle& _style);

 private:
  struct Item {
    Graphic* graphic;
    UIRect* rect;
    RectF local;
    glm::mat4 hitToCanvas;
    glm::mat4 drawToCanvas;
    float alpha;
    bool blocksRaycasts;
    bool clipped;
    RectF clip;  // canvas units
  };
  // Everything one rectangle's layout reads, and what it gave. Most rectangles stand still from
  // frame to frame, so the same inputs, compared bit for bit, give back the same results without
  // the matrix work.
  struct RectInputs {
    RectF parent;
    glm::mat4 hit, draw;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::quat rotation;
    glm::vec3 scale;
    float visualScale;
  };
  static_assert(sizeof(RectInputs) == 54 * sizeof(float), "compared as bytes: no padding");
  struct RectResult {
    bool computed = false;
    RectInputs inputs;
    RectF rect;
    glm::vec2 position;
    glm::mat4 hit, draw;
  };
  struct CanvasFrame {
    Canvas* canvas = nullptr;
    std::vector<Item> items;  // tree order
    // Per rectangle in tree order, kept between frames; a changed tree only costs recomputing.
    std::vector<RectResult> results;
  };
  struct Pointer {
    int id = 0;
    bool down = false;
    glm::vec2 position{0.0f}, pressPosition{0.0f}, lastPosition{0.0f};
    Ref<GameObject> pressTarget, clickTarget, dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    bool overUI = false;
    bool captured = false;
  };
  struct Sample {
    int id;
    glm::vec2 position;
    bool down;
    bool cancelled = false;  // lifted without a click (focus lost, pointer vanished)
  };
  struct LabelEntry {
    ScreenRect rect;
    std::string text;
    LabelStyle style;
    glm::vec2 screen;  // the window's size in pixels when it was added, what `rect` measures
  };

  void LayoutCanvas(Canvas* _canvas, CanvasFrame& _out);
  GameObject* RaycastLaidOut(glm::vec2 _screenPx) const;
  void ReadPointers(std::vector<Sample>& _out);
  void Process(Pointer& _p, const Sample& _s);
  Pointer& PointerFor(int _id);

  std::vector<CanvasFrame> frames;
  std::vector<Graphic*> graphicsScratch;  // one object's graphics during layout
  std::vector<Pointer> pointers;
  std::vector<Sample> fed;
  bool feeding = false;
  std::vector<LabelEntry> labels;
  DrawList drawList;
  std::unique_ptr<UIRenderer> renderer;
  bool overlayAdded = false;
};

}  // namespace eng
