#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/plane_math.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/utf8.h"

namespace eng {
namespace {

// Inactive or dying components do not count, so a disabled handler lets the search in FindHandler
// go on to an ancestor.
template <typename H>
bool HasHandler(GameObject* _go) {
  for (auto& c : _go->Components())
    if (CachedCast<H>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroying()) return true;
  return false;
}

// The hit object or its nearest ancestor with an active handler of that kind.
template <typename H>
GameObject* FindHandler(GameObject* _go) {
  for (Transform* t = _go ? &_go->transform : nullptr; t; t = t->GetParent())
    if (HasHandler<H>(t->gameObject)) return t->gameObject;
  return nullptr;
}

// Every active handler on the object, in component order; a handler may add or remove
// components, so the list is copied first (nothing is freed before the frame ends).
template <typename H, typename F>
void Execute(GameObject* _go, F&& _f) {
  if (!_go || !_go->ActiveInHierarchy()) return;
  std::vector<Component*> list;
  for (auto& c : _go->Components()) list.push_back(c.get());
  // State is tested right before each call, so a handler disabled or destroyed by an earlier one
  // in the list is skipped.
  for (Component* c : list)
    if (auto* h = CachedCast<H>(c); h && c->IsActiveAndEnabled() && !c->IsDestroying()) _f(*h);
}

// What a component is to the layout. Every component of every laid-out object is asked each
// frame, so the answer is kept per dynamic type: one look-up instead of up to four casts.
enum class LayoutRole : uint8_t { NONE, RECT, GROUP, MASK, GRAPHIC };

LayoutRole RoleOf(Component* _c) {
  // A few dozen types take part: a small table indexed by the type's address answers nearly
  // every ask without hashing; the map holds them all.
  struct Recent {
    const std::type_info* type = nullptr;
    LayoutRole role = LayoutRole::NONE;
  };
  thread_local Recent recent[64];
  thread_local std::unordered_map<const std::type_info*, LayoutRole> roles;
  const std::type_info* type = &typeid(*_c);
  // Dropping 3 bits and keeping 6 gives a slot from 0 to 63: address 0x1238 becomes 583, then 7.
  // Types that share a slot just evict each other and are found again in the map.
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 3) & 63];
  if (slot.type == type) return slot.role;
  if (auto it = roles.find(type); it != roles.end()) {
    slot = {type, it->second};
    return it->second;
  }
  // Tested in this order, first match wins. The answer depends on the dynamic type alone, so it
  // never goes stale.
  const LayoutRole role = dynamic_cast<UIRect*>(_c)        ? LayoutRole::RECT
                          : dynamic_cast<CanvasGroup*>(_c) ? LayoutRole::GROUP
                          : dynamic_cast<RectMask*>(_c)    ? LayoutRole::MASK
                          : dynamic_cast<Graphic*>(_c)     ? LayoutRole::GRAPHIC
                                                           : LayoutRole::NONE;
  roles.emplace(type, role);
  slot = {type, role};
  return role;
}

glm::mat4 ScaleMatrix(float _s) {
  glm::mat4 m(1.0f);
  m[0][0] = m[1][1] = _s;
  return m;
}

}  // namespace

UISystem::UISystem() {}

UISystem::~UISystem() {
  if (overlayAdded) RemoveRenderOverlay(this);
}

UISystem* UISystem::Current() { return World::Exists() ? World::Current().GetSystem<UISystem>() : nullptr; }

// ---- layout ---------------------------------------------------------------------------------

void UISystem::LayoutCanvas(Canvas* _canvas, CanvasFrame& _out) {
  _out.canvas = _canvas;
  _out.items.clear();
  // Visits an object before its children, passing the parent's results down as arguments; alpha
  // and blocks are copies, so a group's change reaches its own subtree and not its siblings.
  struct Walker {
    std::vector<Item>& items;
    std::vector<Graphic*>& graphics;  // scratch, reused per object
    std::vector<RectResult>& results;
    // The n-th rectangle visited reuses the n-th stored result. When objects are added or removed
    // the pairing shifts, and the input compare below recomputes those that no longer match.
    size_t nextResult = 0;
    void Visit(GameObject* _go, const RectF& _parentRect, const glm::mat4& _hit, const glm::mat4& _draw, float _alpha,
               bool _blocks, bool _root, Canvas* _canvas, const RectF* _clip) {
      if (!_go->ActiveInHierarchy()) return;
      RectF rect = _parentRect;
      glm::mat4 hit = _hit, draw = _draw;
      // One pass over the components: layout, groups, mask and graphics.
      UIRect* ui = nullptr;
      bool masks = false;
      // One scratch list serves all depths of the recursion; it is used up before the first child
      // is visited and clears it.
      graphics.clear();
      for (auto& c : _go->Components()) {
        Component* comp = c.get();
        switch (RoleOf(comp)) {
          case LayoutRole::RECT:
            if (!ui) ui = static_cast<UIRect*>(comp);
            break;
          case LayoutRole::GROUP:
            if (auto* g = static_cast<CanvasGroup*>(comp); g->IsEnabled()) {
              // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25, and one group that does
              // not block turns off blocking for its whole subtree.
              _alpha *= g->alpha;
              _blocks = _blocks && g->blocksRaycasts;
            }
            break;
          case LayoutRole::MASK:
            masks = masks || comp->IsEnabled();
            break;
          case LayoutRole::GRAPHIC:
            if (comp->IsEnabled() && !comp->IsDestroying()) graphics.push_back(static_cast<Graphic*>(comp));
            break;
          case LayoutRole::NONE:
            break;
        }
      }
      if (_root) {
        glm::vec2 size = _canvas->Size();
        glm::vec2 pivot = ui ? ui->pivot : glm::vec2(0.5f);
        rect = RectF{-pivot * size, size};
        hit = draw = glm::mat4(1.0f);
        hit[3] = draw[3] = glm::vec4(pivot * size, 0.0f, 1.0f);
        if (ui) ui->transform->SetLocalPosition(glm::vec3(pivot * size, ui->transform->GetLocalPosition().z));
      } else if (ui) {
        const Transform& t = *ui->transform;
        // Must hold all that Compute and LocalMatrix read plus the parent's matrices; a value left
        // out would let a stale result be reused.
        const RectInputs in{_parentRect,   _hit,          _draw,         ui->anchorMin,       ui->anchorMax,
                            ui->pivot,     ui->anchoredPosition,         ui->sizeDelta,       t.GetLocalRotation(),
                            t.GetLocalScale(), ui->visualScale};
        if (nextResult == results.size()) results.emplace_back();
        RectResult& r = results[nextResult++];
        if (!r.computed || std::memcmp(&r.inputs, &in, sizeof(RectInputs)) != 0) {
          r.computed = true;
          r.inputs = in;
          ui->Compute(_parentRect, r.rect, r.position);
          // Most rectangles have no visual scale: the same local matrix serves both, bit for bit.
          const glm::mat4 local = ui->LocalMatrix(r.position);
          r.hit = _hit * local;
          r.draw = _draw * (ui->visualScale == 1.0f ? local : ui->LocalMatrix(r.position, ui->visualScale));
        }
        // Copied out of r because visiting the children can grow results, which may move its
        // elements.
        rect = r.rect;
        hit = r.hit;
        draw = r.draw;
        ui->transform->SetLocalPosition(glm::vec3(r.position, t.GetLocalPosition().z));
      }
      RectF clip;
      const RectF* childClip = _clip;
      if (masks) {
        // Takes the axis-aligned bounds of the mask's corners in canvas space, so a rotated mask
        // clips to its bounding box. The hit matrix is used, which keeps the clip steady under a
        // visual scale.
        glm::vec2 lo(1e30f), hi(-1e30f);
        glm::vec2 corners[4] = {rect.min, rect.Max(), {rect.min.x, rect.Max().y}, {rect.Max().x, rect.min.y}};
        for (glm::vec2 k : corners) {
          glm::vec2 q = glm::vec2(hit * glm::vec4(k, 0.0f, 1.0f));
          lo = glm::min(lo, q);
          hi = glm::max(hi, q);
        }
        if (_clip) {
          lo = glm::max(lo, _clip->min);
          // Bounds 0..100 inside a parent clip 50..200 give 50..100; clips that do not meet
          // collapse to zero size instead of a negative one.
          hi = glm::max(lo, glm::min(hi, _clip->Max()));
        }
        clip = RectF{lo, hi - lo};
        childClip = &clip;
      }
      // The object's own graphics get the inherited clip, since a mask cuts its children only.
      // They go in before the children, so children paint on top.
      for (Graphic* g : graphics)
        items.push_back(Item{g, ui, rect, hit, draw, _alpha, _blocks, _clip != nullptr, _clip ? *_clip : RectF{}});
      for (Transform* child : _go->transform.Children())
        Visit(child->gameObject, rect, hit, draw, _alpha, _blocks, false, _canvas, childClip);
    }
  } walker{_out.items, graphicsScratch, _out.results};
  walker.Visit(_canvas->gameObject, RectF{}, glm::mat4(1.0f), glm::mat4(1.0f), 1.0f, true, true, _canvas, nullptr);
}

void UISystem::Layout() {
  std::vector<Canvas*> canvases = Canvas::All();
  // Stable, so canvases with an equal order keep the order Canvas::All returned.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* _a, Canvas* _b) { return _a->sortingOrder < _b->sortingOrder; });
  frames.resize(canvases.size());
  for (size_t i = 0; i < canvases.size(); ++i) LayoutCanvas(canvases[i], frames[i]);
}

// ---- pointers -------------------------------------------------------------------------------

void UISystem::FeedPointer(int _pointerId, glm::vec2 _screenPx, bool _down) {
  // From the first fed pointer on, Input's touches are ignored until ClearFedPointers. A later
  // sample for the same id in a frame replaces the earlier one.
  feeding = true;
  for (Sample& s : fed)
    if (s.id == _pointerId) {
      s.position = _screenPx;
      s.down = _down;
      return;
    }
  fed.push_back({_pointerId, _screenPx, _down});
}

void UISystem::ClearFedPointers() {
  fed.clear();
  feeding = false;
}

void UISystem::ReadPointers(std::vector<Sample>& _out) {
  _out.clear();
  if (feeding) {
    _out = fed;
    // A released pointer is reported once, then forgotten.
    std::erase_if(fed, [](const Sample& _s) { return !_s.down; });
    return;
  }
  for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
    Touch t = Input::GetTouch(i);
    bool down = t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED;
    _out.push_back({t.fingerId, t.position, down, t.phase == TouchPhase::CANCELED});
  }
}

UISystem::Pointer& UISystem::PointerFor(int _id) {
  for (Pointer& p : pointers)
    if (p.id == _id) return p;
  pointers.push_back(Pointer{});
  pointers.back().id = _id;
  return pointers.back();
}

GameObject* UISystem::Raycast(glm::vec2 _screenPx) {
  Layout();
  return RaycastLaidOut(_screenPx);
}

GameObject* UISystem::RaycastLaidOut(glm::vec2 _screenPx) const {
  for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
    Canvas* canvas = f->canvas;
    if (!canvas) continue;
    glm::vec2 p = canvas->ScreenToCanvas(_screenPx);
    for (auto it = f->items.rbegin(); it != f->items.rend(); ++it) {
      const Item& item = *it;
      if (!item.blocksRaycasts || !item.graphic->raycastTarget) continue;
      if (item.clipped && !item.clip.Contains(p)) continue;
      glm::vec2 local;
      // CanvasToLocal fails for a matrix that cannot be inverted, such as one with zero scale, and
      // the item is then passed over.
      if (CanvasToLocal(item.hitToCanvas, p, local) && item.graphic->HitTest(local, item.local))
        return item.graphic->gameObject;
    }
  }
  return nullptr;
}

bool UISystem::IsPointerOverUI(int _pointerId) {
  for (const Pointer& p : pointers)
    if (p.id == _pointerId) return p.overUI;
  return false;
}

bool UISystem::IsPointerCaptured(int _pointerId) const {
  for (const Pointer& p : pointers)
    if (p.id == _pointerId) return p.down && p.captured;
  return false;
}

// Compares the sample with the stored state: not down to down is a press, down to down a move,
// down to not down a release. A sample that is up for a pointer already up just updates overUI.
void UISystem::Process(Pointer& _p, const Sample& _s) {
  PointerEventData e;
  e.pointerId = _p.id;
  e.position = _s.position;
  e.delta = _p.down ? _s.position - _p.lastPosition : glm::vec2(0.0f);
  GameObject* hit = RaycastLaidOut(_s.position);
  _p.overUI = hit != nullptr;

  if (_s.down && !_p.down) {
    // Press: pointer-down to the first handler up from the hit; the click goes to the first click
    // handler; a drag, if one starts, to the first drag handler.
    _p.down = true;
    _p.position = _p.pressPosition = _p.lastPosition = _s.position;
    _p.dragging = false;
    _p.eligibleForClick = true;
    e.pressPosition = _s.position;
    e.delta = glm::vec2(0.0f);
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // A click handler stands in when nothing takes pointer-down, so its object can still receive
    // pointer-up.
    _p.pressTarget = down ? down : click;
    _p.clickTarget = click;
    _p.dragTarget = FindHandler<BeginDragHandler>(hit);
    if (!_p.dragTarget) _p.dragTarget = FindHandler<DragHandler>(hit);
    _p.captured = hit != nullptr;
    Execute<PointerDownHandler>(down, [&](PointerDownHandler& _h) { _h.OnPointerDown(e); });
    return;
  }
  if (!_p.down) return;
  e.pressPosition = _p.pressPosition;

  if (_s.down) {
    // Measured from the press and not from the last sample, so slow movement adds up: with a
    // threshold of 10 an offset of (6, 8) has length 10 and starts the drag.
    if (!_p.dragging && _p.dragTarget && glm::length(_s.position - _p.pressPosition) >= dragThresholdPx) {
      _p.dragging = true;
      // The drag takes the pointer over: a press elsewhere is released and will not click.
      if (_p.pressTarget.Get() != _p.dragTarget.Get()) {
        Execute<PointerUpHandler>(_p.pressTarget.Get(), [&](PointerUpHandler& _h) { _h.OnPointerUp(e); });
        _p.pressTarget = nullptr;
        _p.eligibleForClick = false;
      }
      PointerEventData begin = e;
      begin.position = _p.pressPosition;  // the drag starts where the finger went down
      begin.delta = glm::vec2(0.0f);
      Execute<BeginDragHandler>(_p.dragTarget.Get(), [&](BeginDragHandler& _h) { _h.OnBeginDrag(begin); });
      // The first OnDrag carries the whole distance since the press, so the deltas of a drag add
      // up to its total movement.
      e.delta = _s.position - _p.pressPosition;
    }
    if (_p.dragging && _s.position != _p.lastPosition)
      Execute<DragHandler>(_p.dragTarget.Get(), [&](DragHandler& _h) { _h.OnDrag(e); });
    _p.position = _p.lastPosition = _s.position;
    return;
  }

  // Release: pointer-up, click, end of drag.
  _p.down = false;
  _p.position = _s.position;
  // Movement in the releasing sample is delivered before pointer-up, so the drag ends at the final
  // position.
  if (_p.dragging && _s.position != _p.lastPosition)
    Execute<DragHandler>(_p.dragTarget.Get(), [&](DragHandler& _h) { _h.OnDrag(e); });
  Execute<PointerUpHandler>(_p.pressTarget.Get(), [&](PointerUpHandler& _h) { _h.OnPointerUp(e); });
  GameObject* clickNow = FindHandler<PointerClickHandler>(hit);
  // The click needs the same handler object under press and release. A drag whose target is also
  // the press target leaves it eligible.
  if (_p.eligibleForClick && !_s.cancelled && clickNow && clickNow == _p.clickTarget.Get())
    Execute<PointerClickHandler>(clickNow, [&](PointerClickHandler& _h) { _h.OnPointerClick(e); });
  if (_p.dragging) Execute<EndDragHandler>(_p.dragTarget.Get(), [&](EndDragHandler& _h) { _h.OnEndDrag(e); });
  _p.dragging = false;
  _p.pressTarget = _p.clickTarget = _p.dragTarget = nullptr;
  _p.captured = false;
}

void UISystem::BeginFrame() {
  // Last frame's labels stay until now, so a picture taken after a frame (--screenshot, a test's
  // capture) shows them as the window did.
  labels.clear();
  if (!overlayAdded) {
    AddRenderOverlay(this, OVERLAY_ORDER);
    overlayAdded = true;
  }
  Fonts::TrimIfFull();
  Layout();
  std::vector<Sample> samples;
  ReadPointers(samples);
  // Pointers that vanished from the list were lifted where they were last seen, without a click.
  for (Pointer& p : pointers)
    if (p.down && std::none_of(samples.begin(), samples.end(), [&](const Sample& _s) { return _s.id == p.id; }))
      samples.push_back({p.id, p.position, false, true});
  std::sort(samples.begin(), samples.end(), [](const Sample& _a, const Sample& _b) { return _a.id < _b.id; });
  for (const Sample& s : samples) Process(PointerFor(s.id), s);
}

void UISystem::EndFrame() {
  // The laid-out items point at components that may be freed before the next frame; the lists
  // keep their room for the next layout.
  for (CanvasFrame& f : frames) {
    f.canvas = nullptr;
    f.items.clear();
  }
}

// ---- drawing --------------------------------------------------------------------------------

void UISystem::AddLabel(const ScreenRect& _rect, const std::string& _text, const LabelStyle& _style) {
  labels.push_back({_rect, _text, _style, glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height))});
}

const DrawList& UISystem::BuildDrawList(int _widthPx, int _heightPx) {
  Layout();
  drawList.Clear();
  for (CanvasFrame& f : frames) {
    float s = f.canvas->ScaleFactor();
    // The canvas follows eng::Screen; a framebuffer of another size (a capture) is scaled to it.
    glm::vec2 fit(Screen::width > 0 ? static_cast<float>(_widthPx) / static_cast<float>(Screen::width) : 1.0f,
                  Screen::height > 0 ? static_cast<float>(_heightPx) / static_cast<float>(Screen::height) : 1.0f);
    glm::mat4 toScreen = ScaleMatrix(s);
    toScreen[0][0] *= fit.x;
    toScreen[1][1] *= fit.y;
    for (Item& item : f.items) {
      Color c = item.graphic->color * item.graphic->tint;
      glm::vec4 color = c.ToVec4();
      color.a *= std::clamp(item.alpha, 0.0f, 1.0f);
      if (color.a <= 0.0f) continue;
      DrawContext ctx{&drawList, toScreen * item.drawToCanvas, item.local, color, s * fit.x};
      RectF clipPx{glm::vec2(toScreen * glm::vec4(item.clip.min, 0, 1)),
                   glm::vec2(toScreen * glm::vec4(item.clip.size, 0, 0))};
      drawList.SetClip(item.clipped ? &clipPx : nullptr);
      item.graphic->Populate(ctx);
    }
  }
  drawList.SetClip(nullptr);
  for (const LabelEntry& l : labels) {
    // Labels are laid out in window pixels with y down; flip into the framebuffer's y up. A
    // capture draws at a multiple of the window's size: the label scales with it.
    RectF r{glm::vec2(l.rect.x, l.screen.y - l.rect.y - l.rect.height), glm::vec2(l.rect.width, l.rect.height)};
    TextSettings ts;
    ts.fontSize = l.style.fontSize;
    ts.style = l.style.bold ? FontStyle::BOLD : FontStyle::NORMAL;
    ts.alignment = l.style.alignment;
    ts.wrap = l.style.wrap;
    TextLayout layout = LayoutText(DecodeUtf8(l.text), ts, r);
    glm::mat4 m(1.0f);
    if (l.screen.x > 0.0f && l.screen.y > 0.0f) {
      m[0][0] = static_cast<float>(_widthPx) / l.screen.x;
      m[1][1] = static_cast<float>(_heightPx) / l.screen.y;
    }
    DrawTextLayout(drawList, layout, m, 1.0f, l.style.color.ToVec4());
  }
  return drawList;
}

void UISystem::DrawOverlay(int _widthPx, int _heightPx) {
  const DrawList& list = BuildDrawList(_widthPx, _heightPx);
  if (list.Batches().empty()) return;
  // Created at the first non-empty draw, because the constructor needs a current GL context.
  if (!renderer) renderer = std::make_unique<UIRenderer>();
  renderer->Draw(list, _widthPx, _heightPx);
}

namespace GUI {
void Label(const ScreenRect& _rect, const std::string& _text, const LabelStyle& _style) {
  if (UISystem* ui = UISystem::Current()) ui->AddLabel(_rect, _text, _style);
}
}  // namespace GUI

}  // namespace eng
