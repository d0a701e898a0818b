/*
 * Swipes a fed pointer across a scroll area and checks where its content ends up, during the drag
 * and while it coasts afterwards. With the view 1080 wide and the content 3240, the content's x
 * runs from 0 at the first page to -2160 at the last, and most expected values come from that
 * range. Tests move the content by swiping, by writing its position directly as a page snap would,
 * or through the normalized position. The last one adds a mask and checks both hit testing and the
 * clip in the draw list.
 */
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_area.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

// Snapping stand-in: only the begin and end of a drag, as the shop's page snapping needs.
class DragEnds : public eng::Component, public eng::BeginDragHandler, public eng::EndDragHandler {
 public:
  // Set in SetUp before any swipe, since both handlers write through it.
  EventLog* log = nullptr;
  void OnBeginDrag(const eng::PointerEventData& _e) override {
    log->lines.push_back("begin");
    log->data.push_back(_e);
  }
  void OnEndDrag(const eng::PointerEventData& _e) override {
    log->lines.push_back("end");
    log->data.push_back(_e);
  }
};

// A 1080 x 600 view in the middle of the screen over three pages of content side by side.
class Scrolling : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    eng::Image* view = ImageRect("view", nullptr, {0, 0}, {1080, 600});
    eng::UIRect* c = Rect("content", view->transform, {0.0f, 0.5f}, {0, 0}, {3240, 600});
    // Anchor and pivot both sit at the left middle, so x 0 puts the content's left edge on the
    // view's left edge and x equals minus the distance scrolled.
    c->pivot = glm::vec2(0.0f, 0.5f);
    content = c;
    scroll = view->gameObject->AddComponent<eng::ScrollArea>();
    scroll->content = c;
    // Shares the object with the ScrollArea, so the drag events have to reach both components and
    // not just the first one found.
    ends = view->gameObject->AddComponent<DragEnds>();
    ends->log = &log;
    world.Step(DT);
  }
  // Presses at `_from`, moves by `_step` each frame for `_frames` frames, releases.
  void Swipe(glm::vec2 _from, glm::vec2 _step, int _frames) {
    ui->FeedPointer(0, _from, true);
    world.Step(DT);
    for (int i = 1; i <= _frames; ++i) {
      ui->FeedPointer(0, _from + _step * static_cast<float>(i), true);
      world.Step(DT);
    }
    // Releases at the last position instead of moving on, so the whole travel is `_step` times
    // `_frames`.
    ui->FeedPointer(0, _from + _step * static_cast<float>(_frames), false);
    world.Step(DT);
  }
  void Run(float _seconds) {
    for (float t = 0; t < _seconds; t += DT) world.Step(DT);
  }
  float X() const { return content->anchoredPosition.x; }

  eng::UIRect* content = nullptr;
  eng::ScrollArea* scroll = nullptr;
  DragEnds* ends = nullptr;
  EventLog log;
};

TEST_F(Scrolling, TheContentFollowsTheFingerAndOtherComponentsHearTheDragEnds) {
  scroll->inertia = false;
  Swipe(glm::vec2(800, 960), glm::vec2(-100, 0), 3);
  // Three steps of -100 move the content by the full -300, so the distance spent crossing the drag
  // threshold is not lost. Begin reports the press at 800, end the release at 500.
  EXPECT_FLOAT_EQ(X(), -300.0f);
  EXPECT_EQ(log.lines, (Lines{"begin", "end"}));
  EXPECT_EQ(log.data[0].position, glm::vec2(800, 960));
  EXPECT_EQ(log.data[1].position, glm::vec2(500, 960));
  Run(1.0f);
  EXPECT_FLOAT_EQ(X(), -300.0f);
}

// Four steps of 200 would bring the content to 800, and four of -900 to -3600. Both are held at
// the nearest end, 0 and -2160, even though the finger leaves the screen on the way.
TEST_F(Scrolling, TheContentStaysWithinItsBounds) {
  struct Case {
    const char* what;
    float stepX;
    float expectX;
  };
  const Case cases[] = {
      {"pulled right at the first page", 200, 0},
      {"pushed far left past the last page", -900, -2160},
  };
  // Without this, a fast swipe would go on coasting after the release and blur what the drag alone
  // did.
  scroll->inertia = false;
  for (const Case& c : cases) {
    content->anchoredPosition = glm::vec2(0.0f);
    Swipe(glm::vec2(540, 960), glm::vec2(c.stepX, 0), 4);
    EXPECT_FLOAT_EQ(X(), c.expectX) << c.what;
  }
}

TEST_F(Scrolling, AFlingCoastsSlowsDownAndStops) {
  Swipe(glm::vec2(900, 960), glm::vec2(-40, 0), 6);
  float released = X();
  // 40 units a frame at 60 frames a second is about 2400 units a second at the finger. The check
  // asks only for a clear leftward speed after the release.
  EXPECT_LT(scroll->velocity.x, -100.0f);
  Run(0.5f);
  EXPECT_LT(X(), released - 50.0f);  // still moving on its own
  Run(6.0f);
  // Compared with exact zero: the speed must really end, not shrink forever, or the content would
  // creep on.
  EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
  float rest = X();
  Run(1.0f);
  EXPECT_EQ(X(), rest);
  EXPECT_GE(X(), -2160.0f);
}

TEST_F(Scrolling, AFlingIntoTheEndStopsThere) {
  content->anchoredPosition.x = -2000;
  world.Step(DT);
  // Only 160 units are left before the end at -2160, and the swipe covers 180.
  Swipe(glm::vec2(900, 960), glm::vec2(-60, 0), 3);
  Run(3.0f);
  EXPECT_FLOAT_EQ(X(), -2160.0f);
  EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
}

TEST_F(Scrolling, MovingTheContentFromOutsideStopsTheCoasting) {
  Swipe(glm::vec2(900, 960), glm::vec2(-40, 0), 6);
  // Only the position is written and the scroll area is not told, yet the leftover speed must not
  // carry the content past the snapped page.
  content->anchoredPosition.x = -1080;  // a page snap takes over
  Run(1.0f);
  EXPECT_FLOAT_EQ(X(), -1080.0f);
  EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
}

TEST_F(Scrolling, ContentMovedFromOutsidePastAnEndIsHeldAtThatEnd) {
  struct Case {
    float x;
    float expectX;
  };
  for (const Case& c : {Case{-3240, -2160}, Case{500, 0}, Case{-1500, -1500}}) {
    content->anchoredPosition.x = c.x;  // a snap aimed beyond the pages
    world.Step(DT);
    EXPECT_FLOAT_EQ(X(), c.expectX) << c.x;
  }
  // The same -3240 that was pulled back to -2160 above now stays put, so the holding depends on
  // the movement type.
  scroll->movementType = eng::ScrollArea::MovementType::UNRESTRICTED;
  content->anchoredPosition.x = -3240;
  world.Step(DT);
  EXPECT_FLOAT_EQ(X(), -3240.0f);
}

TEST_F(Scrolling, NormalizedPositionMapsTheScrollableRange) {
  scroll->SetHorizontalNormalizedPosition(0.5f);
  // Half of the 2160 scrollable units, not half of the content's width of 3240.
  EXPECT_FLOAT_EQ(X(), -1080.0f);
  EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.5f);
  scroll->SetHorizontalNormalizedPosition(2.0f);  // clamped to the last page
  EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 1.0f);
  // Written behind the scroll area's back and read without a step in between, so the getter has to
  // work from the content's current position.
  content->anchoredPosition.x = 0;
  EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalizedPosition(), 0.0f);
}

TEST_F(Scrolling, AMaskedViewHidesAndShieldsWhatSlidOut) {
  // The view narrowed to the middle 600 units, with a page button just right of it.
  content->transform->GetParent()->gameObject->GetComponent<eng::UIRect>()->sizeDelta = glm::vec2(600, 600);
  eng::Image* page = ImageRect("page2", content->transform, {0, 0}, {200, 200});
  auto* pageRect = page->GetComponent<eng::UIRect>();
  // ImageRect pins elements to the parent's centre. Re-anchored to the content's left edge, the
  // page's centre lands at screen x 240 + 700 = 940.
  pageRect->anchorMin = pageRect->anchorMax = glm::vec2(0.0f, 0.5f);
  pageRect->anchoredPosition = glm::vec2(700, 0);  // screen x 840..1040, the view 240..840
  EXPECT_EQ(ui->Raycast(glm::vec2(960, 960)), page->gameObject);
  content->transform->GetParent()->gameObject->AddComponent<eng::RectMask>();
  EXPECT_NE(ui->Raycast(glm::vec2(960, 960)), page->gameObject);
  const eng::DrawList& list = ui->BuildDrawList(1080, 1920);
  // The page is the deepest child and is drawn last, so the last batch must carry the clip: the
  // view's own rectangle, x 240 to 840 and y 660 to 1260.
  const eng::UIBatch& last = list.Batches().back();
  ASSERT_TRUE(last.clipped);
  EXPECT_EQ(last.clip.min, glm::vec2(240, 660));
  EXPECT_EQ(last.clip.size, glm::vec2(600, 600));
  EXPECT_FALSE(list.Batches().front().clipped);  // the view itself is not cut
}

}  // namespace
}  // namespace uitest
