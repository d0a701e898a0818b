/*
 * Test components implement the engine's pointer handler interfaces and append what they hear to
 * an EventLog owned by the test. Several of them can share one log, which then shows the order of
 * events across objects.
 */
#pragma once
// A component that writes every pointer event it receives into a shared log ("down panel").
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

namespace uitest {

// Recorders push to both vectors for each event, so `data[i]` belongs to `lines[i]` as long as a
// test clears both or neither.
struct EventLog {
  std::vector<std::string> lines;
  std::vector<eng::PointerEventData> data;
};

class Recorder : public eng::Component,
                 public eng::PointerDownHandler,
                 public eng::PointerUpHandler,
                 public eng::PointerClickHandler,
                 public eng::BeginDragHandler,
                 public eng::DragHandler,
                 public eng::EndDragHandler {
 public:
  // Not owned, and null until the test sets it. It must be set before the first event, because
  // Note writes through it directly.
  EventLog* log = nullptr;
  void OnPointerDown(const eng::PointerEventData& _e) override { Note("down", _e); }
  void OnPointerUp(const eng::PointerEventData& _e) override { Note("up", _e); }
  void OnPointerClick(const eng::PointerEventData& _e) override { Note("click", _e); }
  void OnBeginDrag(const eng::PointerEventData& _e) override { Note("begin", _e); }
  void OnDrag(const eng::PointerEventData& _e) override { Note("drag", _e); }
  void OnEndDrag(const eng::PointerEventData& _e) override { Note("end", _e); }

 private:
  void Note(const char* _what, const eng::PointerEventData& _e) {
    // The object's name is read when the event arrives, so tests give their objects distinct names
    // to tell the lines apart.
    log->lines.push_back(std::string(_what) + " " + gameObject->name);
    log->data.push_back(_e);
  }
};

// Only pointer-down and pointer-up, like the game's touch joystick.
class PressRecorder : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
 public:
  EventLog* log = nullptr;
  void OnPointerDown(const eng::PointerEventData& _e) override {
    log->lines.push_back("down " + gameObject->name);
    log->data.push_back(_e);
  }
  void OnPointerUp(const eng::PointerEventData& _e) override {
    log->lines.push_back("up " + gameObject->name);
    log->data.push_back(_e);
  }
};

}  // namespace uitest
