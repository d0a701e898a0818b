/*
 * Drives the UI system with made-up pointers and checks which objects receive press, click and
 * drag events, and in what order. Each feed of a pointer position is followed by a world step, so
 * a press, a move and a release fall in separate frames, as real fingers would produce them.
 * Recorders attached to images write into one log shared by the fixture, which makes the order
 * across several objects visible, while the button tests count listener calls instead. The last
 * test swaps the fed pointers for touches injected into the input system.
 */
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

class Pointers : public UITest {
 protected:
  // Points the new recorder at the fixture's log before any event can arrive, since the recorders
  // write through that pointer. Passing PressRecorder as `R` gives an object that has no click or
  // drag handlers.
  template <typename R = Recorder>
  R* Listen(eng::Image* _image) {
    auto* r = _image->gameObject->AddComponent<R>();
    r->log = &log;
    return r;
  }
  // Press and Release run one frame each, so a test can look at the state or move the pointer
  // between them, which Tap leaves no room for.
  void Press(glm::vec2 _at, int _id = 0) {
    ui->FeedPointer(_id, _at, true);
    world.Step(DT);
  }
  void Release(glm::vec2 _at, int _id = 0) {
    ui->FeedPointer(_id, _at, false);
    world.Step(DT);
  }
  EventLog log;
};

TEST_F(Pointers, EventsGoToTheTopmostTargetOrItsNearestHandler) {
  // A full-screen play area (press handlers only, like the touch joystick) under a panel whose
  // label has no handler of its own: the label's events belong to the panel.
  eng::Image* area = ImageRect("area", nullptr, {0, 0}, {1080, 1920});
  eng::Image* panel = ImageRect("panel", nullptr, {0, 400}, {400, 200});
  eng::Image* label = ImageRect("label", panel->transform, {0, 0}, {100, 50});
  Listen<PressRecorder>(area);
  Listen(panel);
  (void)label;

  Tap(Center() + glm::vec2(0, 400));
  // The panel covers y 1260 to 1460, so a tap at y 960 reaches the area. No click is logged for it
  // because PressRecorder handles only down and up.
  Tap(Center());
  EXPECT_EQ(log.lines, (Lines{"down panel", "up panel", "click panel", "down area", "up area"}));
  EXPECT_EQ(log.data[0].position, Center() + glm::vec2(0, 400));
  EXPECT_EQ(log.data[0].pressPosition, log.data[0].position);
}

TEST_F(Pointers, ClickNeedsReleaseOnTheSameObjectAndUpAlwaysReachesThePress) {
  eng::Image* a = ImageRect("a", nullptr, {-300, 0}, {200, 200});
  eng::Image* b = ImageRect("b", nullptr, {300, 0}, {200, 200});
  Listen(a);
  Listen(b);
  // A move under the drag threshold still counts as a tap.
  Press(Center() + glm::vec2(-300, 0));
  ui->FeedPointer(0, Center() + glm::vec2(-295, 0), true);
  world.Step(DT);
  Release(Center() + glm::vec2(-295, 0));
  // `a` covers x 140 to 340. This press at x 240 is released at x 2540, outside it: `a` still
  // hears the up, but no click follows. `b` listens all along and must stay out of the log.
  Press(Center() + glm::vec2(-300, 0));
  Release(Center() + glm::vec2(2000, 0));
  EXPECT_EQ(log.lines, (Lines{"down a", "up a", "click a", "down a", "up a"}));
}

TEST_F(Pointers, DraggingBeyondTheThresholdStartsADragAndTakesTheClickAway) {
  eng::Image* strip = ImageRect("strip", nullptr, {0, 0}, {1080, 400});
  Listen(strip);
  glm::vec2 start = Center();
  Press(start);
  ui->FeedPointer(0, start + glm::vec2(-5, 0), true);  // under the threshold: nothing yet
  world.Step(DT);
  ui->FeedPointer(0, start + glm::vec2(-40, 0), true);
  world.Step(DT);
  ui->FeedPointer(0, start + glm::vec2(-80, 0), true);
  world.Step(DT);
  Release(start + glm::vec2(-80, 0));
  // The frame that crosses the threshold yields both a begin and the first drag. The strip is the
  // target of the press and of the drag, and the log expects its up and click before the end.
  // Releasing where the last move ended adds no further drag.
  EXPECT_EQ(log.lines, (Lines{"down strip", "begin strip", "drag strip", "drag strip", "up strip", "click strip",
                              "end strip"}));
  // Begin drag reports where the finger went down; the drags report where it is.
  EXPECT_EQ(log.data[1].position, start);
  EXPECT_EQ(log.data[3].position, start + glm::vec2(-80, 0));
  // The finger went from -40 to -80 between these two frames, so delta is the movement since the
  // previous frame, not the distance from the press.
  EXPECT_EQ(log.data[3].delta, glm::vec2(-40, 0));
}

TEST_F(Pointers, ADragTakenByAParentReleasesAButtonWithoutAClick) {
  eng::Image* strip = ImageRect("strip", nullptr, {0, 0}, {1080, 400});
  Listen(strip);
  eng::Image* face = ImageRect("button", strip->transform, {0, 0}, {200, 200});
  int clicks = 0;
  auto* button = face->gameObject->AddComponent<eng::Button>();
  button->onClick.AddListener([&] { ++clicks; });
  Press(Center());
  EXPECT_TRUE(button->IsPressed());
  // The button took the press, but it is the strip that has drag handlers. Once the drag begins
  // there, the button lets go while the finger is still down.
  ui->FeedPointer(0, Center() + glm::vec2(60, 0), true);
  world.Step(DT);
  EXPECT_FALSE(button->IsPressed());
  // Releasing at the centre moves the pointer back by 60, which accounts for the second drag in
  // the log. It also ends over the button, so a click would be counted here if the drag had not
  // cancelled the press.
  Release(Center());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.lines, (Lines{"begin strip", "drag strip", "drag strip", "end strip"}));
}

TEST_F(Pointers, ButtonListenersRunInOrderAndCanBeRemoved) {
  eng::Image* face = ImageRect("button", nullptr, {0, 0}, {300, 120});
  auto* button = face->gameObject->AddComponent<eng::Button>();
  std::string order;
  button->onClick.AddListener([&] { order += "1"; });
  button->onClick.AddListener([&] { order += "2"; });
  button->onClick.AddListener([&] {
    order += "3";
    button->onClick.AddListener([&] { order += "late"; });  // waits for the next click
  });
  Tap(Center());
  EXPECT_EQ(order, "123");
  // This also drops the listener added during the first tap, so "late" never reaches the string.
  button->onClick.RemoveAllListeners();
  Tap(Center());
  EXPECT_EQ(order, "123");

  button->onClick.AddListener([&] { order += "x"; });
  button->interactable = false;
  Tap(Center());
  EXPECT_EQ(order, "123");
  button->interactable = true;
  face->gameObject->SetActive(false);
  Tap(Center());
  EXPECT_EQ(order, "123");
  face->gameObject->SetActive(true);
  // The "x" listener survived both the non-interactable and the inactive tap, and those taps were
  // not saved up: it runs once.
  Tap(Center());
  EXPECT_EQ(order, "123x");
}

TEST_F(Pointers, AListenerTiedToAnOwnerDiesWithIt) {
  eng::Image* face = ImageRect("button", nullptr, {0, 0}, {300, 120});
  auto* button = face->gameObject->AddComponent<eng::Button>();
  eng::GameObject* screen = eng::GameObject::Create("screen");
  int calls = 0;
  // Passing `screen` ties the listener's life to that object, although the button itself lives on.
  // The count stays at 1 after the second tap because the owner is gone by then.
  button->onClick.AddListener(screen, [&] { ++calls; });
  Tap(Center());
  eng::Destroy(screen);
  world.Step(DT);
  Tap(Center());
  EXPECT_EQ(calls, 1);
}

TEST_F(Pointers, PressedButtonsDarkenAndShrinkThenRecover) {
  eng::Image* face = ImageRect("button", nullptr, {0, 0}, {300, 120});
  auto* button = face->gameObject->AddComponent<eng::Button>();
  auto* rect = face->GetComponent<eng::UIRect>();
  Press(Center());
  EXPECT_LT(face->tint.r, 1.0f);
  EXPECT_LT(rect->visualScale, 1.0f);
  // Hit testing keeps the full size while the picture shrinks.
  EXPECT_EQ(ui->Raycast(Center() + glm::vec2(148, 0)), face->gameObject);
  Release(Center());
  // Ten frames are a sixth of a second. Tint and scale are compared for equality, so the recovery
  // has to land exactly on white and 1, not just come near them.
  for (int i = 0; i < 10; ++i) world.Step(DT);
  EXPECT_EQ(face->tint, eng::Color::White());
  EXPECT_EQ(rect->visualScale, 1.0f);
  button->interactable = false;
  world.Step(DT);
  EXPECT_EQ(face->tint, button->disabledTint);
}

TEST_F(Pointers, PointerOverUiIsReportedPerPointer) {
  eng::Image* button = ImageRect("button", nullptr, {0, 0}, {300, 120});
  button->gameObject->AddComponent<eng::Button>();
  Press(Center(), 0);
  // The second finger lands on empty screen near a corner while the first stays down, so one
  // pointer's state must not leak into the other's. Pointer 7, never fed, must answer false as
  // well.
  Press(glm::vec2(10, 10), 1);
  EXPECT_TRUE(ui->IsPointerOverUI(0));
  EXPECT_TRUE(ui->IsPointerCaptured(0));
  EXPECT_FALSE(ui->IsPointerOverUI(1));
  EXPECT_FALSE(ui->IsPointerCaptured(1));
  EXPECT_FALSE(ui->IsPointerOverUI(7));
  Release(Center(), 0);
  EXPECT_FALSE(ui->IsPointerCaptured(0));
}

TEST_F(Pointers, APointerThatDisappearsIsReleasedWithoutAClick) {
  eng::Image* a = ImageRect("a", nullptr, {0, 0}, {200, 200});
  Listen(a);
  Press(Center());
  // Pointer 0 vanishes while still over `a`, where an ordinary release would have counted as a
  // click.
  ui->ClearFedPointers();
  ui->FeedPointer(3, glm::vec2(1, 1), true);  // another pointer only: pointer 0 is gone
  world.Step(DT);
  EXPECT_EQ(log.lines, (Lines{"down a", "up a"}));
}

TEST_F(Pointers, LabelsLetPressesThroughAndHigherCanvasesComeFirst) {
  eng::Image* area = ImageRect("area", nullptr, {0, 0}, {1080, 1920});
  Listen<PressRecorder>(area);
  auto* caption = Rect("caption", nullptr, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(600, 200));
  caption->gameObject->AddComponent<eng::Text>()->text = "Уровень 3";
  Tap(Center());
  EXPECT_EQ(log.lines, (Lines{"down area", "up area"}));

  // A second canvas drawn above (an advert, a popup) takes the pointer first, wherever it sits in
  // the list of canvases.
  eng::GameObject* overlayRoot = eng::GameObject::Create("Overlay");
  overlayRoot->AddComponent<eng::UIRect>();
  overlayRoot->AddComponent<eng::Canvas>()->sortingOrder = 10;
  canvas->sortingOrder = 5;
  // Built by hand because ImageRect without a parent would put the popup under the fixture's own
  // canvas.
  auto* popup = eng::GameObject::Create("popup", &overlayRoot->transform);
  popup->AddComponent<eng::UIRect>()->sizeDelta = glm::vec2(200);
  popup->AddComponent<eng::Image>();
  Listen(popup->GetComponent<eng::Image>());
  // Clears the names only. The event data keeps its earlier entries, so from here on the two
  // vectors no longer share indices.
  log.lines.clear();
  Tap(Center());
  EXPECT_EQ(log.lines, (Lines{"down popup", "up popup", "click popup"}));
}

TEST_F(Pointers, TouchesFromTheInputSystemReachTheUi) {
  auto* input = world.AddSystem(std::make_unique<eng::InputSystem>(), eng::InputSystem::ORDER);
  eng::Image* face = ImageRect("button", nullptr, {0, 0}, {300, 120});
  int clicks = 0;
  face->gameObject->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
  input->InjectTouch(0, eng::TouchPhase::BEGAN, Center());
  world.Step(DT);
  EXPECT_TRUE(ui->IsPointerOverUI(0));
  input->InjectTouch(0, eng::TouchPhase::ENDED, Center());
  world.Step(DT);
  world.Step(DT);
  EXPECT_EQ(clicks, 1);
  // A cancelled touch (the window lost focus) releases without clicking.
  input->InjectTouch(0, eng::TouchPhase::BEGAN, Center());
  world.Step(DT);
  // The touch is cancelled at the very point where the ended touch clicked, so only the phase
  // makes the difference and the count stays at 1.
  input->InjectTouch(0, eng::TouchPhase::CANCELED, Center());
  world.Step(DT);
  world.Step(DT);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
