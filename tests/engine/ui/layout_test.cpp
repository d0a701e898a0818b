/*
 * Checks the geometry of UI rectangles, from the canvas scale through anchors, pivots, rotation
 * and scale down to screen pixels. Some tests ask a rectangle directly, which works its answer out
 * from its parents without a frame; others step the world and read what the layout wrote into
 * transforms, hit testing and the draw list. Comparing the two routes is how stale layout results
 * are caught. Screen size is shared state, so the tests that vary it set it before measuring.
 */
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "ui_fixture.h"

namespace uitest {
namespace {

class Layout : public UITest {};

TEST_F(Layout, CanvasKeepsTheWholeReferenceAreaOnAnyScreen) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 size;
  };
  // The expected scale is the smaller of width / 1080 and height / 1920, and the canvas size is
  // the window divided by it. For 1536 x 2048 that is min(1.422, 1.067) = 1.067, giving 1440 x
  // 1920, so the spare room goes to the width.
  const Case cases[] = {
      {1080, 1920, 1.0f, {1080, 1920}},
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 2340, 1.0f, {1080, 2340}},     // a taller phone gets more height
      {1536, 2048, 2048.0f / 1920.0f, {1440, 1920}},  // a tablet gets more width
      {1920, 1080, 0.5625f, {3413.333f, 1920}},
  };
  for (const Case& c : cases) {
    eng::Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->Size().x, c.size.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->Size().y, c.size.y, 0.01f) << c.w << "x" << c.h;
  }
}

// Corners of elements in screen pixels at two window sizes: pinned anchors keep their size in
// canvas units, stretched anchors follow the parent, the pivot decides which point is placed.
TEST_F(Layout, AnchorsAndPivotPlaceRectanglesAtTwoWindowSizes) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    int screenW, screenH;
    glm::vec2 expectMin, expectMax;  // screen pixels
  };
  // Size is added to the span between the anchors. The bottom strip spans 1080, so -40 leaves 1040
  // centred on 540, from 20 to 1060. On the 1920 x 1080 window the canvas is 3413.33 wide at scale
  // 0.5625, so the same 20 unit margin becomes 11.25 pixels.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1080, 1920, {440, 910}, {640, 1010}},
      {"centred, half-size window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 540, 960,
       {220, 455}, {320, 505}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, 1080, 1920, {20, 1840},
       {120, 1890}},
      {"top-left corner on a taller phone", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, 1080, 2340, {20, 2260},
       {120, 2310}},
      {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}, 1080, 1920, {20, 10},
       {1060, 160}},
      {"bottom strip on a wide window", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}, 1920, 1080, {11.25f, 5.625f},
       {1908.75f, 90}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, 540, 960, {25, 50},
       {515, 910}},
  };
  for (const Case& c : cases) {
    eng::Screen::SetSize(c.screenW, c.screenH);
    eng::UIRect* r = Rect(c.what, nullptr, c.anchorMin, c.pos, c.size);
    // The helper takes a single anchor point, so stretched cases get their second anchor here,
    // before anything is measured.
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    auto corners = r->GetCanvasCorners();
    // Corners 0 and 2 are diagonal opposites, lower left and upper right, which is enough to fix
    // an unrotated rectangle.
    glm::vec2 lo = canvas->CanvasToScreen(corners[0]), hi = canvas->CanvasToScreen(corners[2]);
    EXPECT_NEAR(lo.x, c.expectMin.x, 0.01f) << c.what;
    EXPECT_NEAR(lo.y, c.expectMin.y, 0.01f) << c.what;
    EXPECT_NEAR(hi.x, c.expectMax.x, 0.01f) << c.what;
    EXPECT_NEAR(hi.y, c.expectMax.y, 0.01f) << c.what;
    EXPECT_TRUE(r->ContainsScreenPoint((lo + hi) * 0.5f)) << c.what;
    EXPECT_FALSE(r->ContainsScreenPoint(hi + glm::vec2(2.0f))) << c.what;
    eng::Destroy(r->gameObject);
    world.Step(DT);
  }
}

TEST_F(Layout, ChildrenFollowTheParentsRectangleRotationAndScale) {
  eng::UIRect* panel = Rect("panel", nullptr, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(400, 200));
  eng::UIRect* child = Rect("child", &panel->gameObject->transform, glm::vec2(1.0f, 0.5f), glm::vec2(-50, 0),
                            glm::vec2(100, 100));
  // The anchor is the middle of the panel's right edge, 200 from its centre at 540, and the child
  // sits 50 back from it, at 690.
  EXPECT_NEAR(child->GetCanvasPosition().x, 540 + 200 - 50, 1e-3f);
  EXPECT_NEAR(child->GetCanvasPosition().y, 960, 1e-3f);

  // A quarter turn of the parent carries the child round its pivot; a scale of 2 doubles the offset.
  panel->transform->SetLocalEulerAngles(glm::vec3(0, 0, 90));
  panel->transform->SetLocalScale(glm::vec3(2.0f));
  // The child was 150 to the right of the pivot; the quarter turn points that offset upwards and
  // the scale makes it 300, so y is 1260.
  glm::vec2 p = child->GetCanvasPosition();
  EXPECT_NEAR(p.x, 540, 1e-3f);
  EXPECT_NEAR(p.y, 960 + 2 * 150, 1e-3f);

  // Screen to local and back round-trips through the rotation.
  glm::vec2 local;
  // The point is 5 right and 10 up from the child's centre, well inside its doubled 200 x 200
  // area.
  ASSERT_TRUE(child->ScreenToLocal(glm::vec2(545, 1270), local));
  glm::vec2 back = child->LocalToScreen(local);
  EXPECT_NEAR(back.x, 545, 1e-2f);
  EXPECT_NEAR(back.y, 1270, 1e-2f);
  EXPECT_TRUE(child->ContainsScreenPoint(glm::vec2(545, 1270)));
}

TEST_F(Layout, LayoutWritesCanvasPositionsIntoTransforms) {
  eng::UIRect* r = Rect("r", nullptr, glm::vec2(0.0f), glm::vec2(100, 200), glm::vec2(10));
  world.Step(DT);
  EXPECT_NEAR(r->transform->GetPosition().x, 100, 1e-3f);
  EXPECT_NEAR(r->transform->GetPosition().y, 200, 1e-3f);
  // With both anchors at the canvas origin the anchored position equals the canvas position, so
  // the setter's result can be read back directly.
  r->SetCanvasPosition(glm::vec2(300, 400));
  EXPECT_NEAR(r->anchoredPosition.x, 300, 1e-3f);
  EXPECT_NEAR(r->anchoredPosition.y, 400, 1e-3f);
}

// The layout keeps last frame's results for rectangles whose inputs did not change: every input
// changed between two frames must still move what the frame lays out (transforms, hits, drawing).
TEST_F(Layout, EveryChangeBetweenFramesReachesTheLaidOutElement) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; each gets both
    // rectangles and changes what its case needs.
    void (*change)(eng::UIRect& _panel, eng::UIRect& _child);
  };
  // The first row changes nothing, which checks that reused results are themselves correct. Rows
  // that alter the parent also check that the change reaches a child whose own fields stayed the
  // same.
  const Case cases[] = {
      {"nothing", [](eng::UIRect&, eng::UIRect&) {}},
      {"parent moved", [](eng::UIRect& _p, eng::UIRect&) { _p.anchoredPosition += glm::vec2(130, -70); }},
      {"parent resized", [](eng::UIRect& _p, eng::UIRect&) { _p.sizeDelta = glm::vec2(600, 500); }},
      {"parent anchors", [](eng::UIRect& _p, eng::UIRect&) { _p.anchorMin = _p.anchorMax = glm::vec2(0.2f, 0.7f); }},
      {"parent turned", [](eng::UIRect& _p, eng::UIRect&) { _p.transform->SetLocalEulerAngles({0, 0, 90}); }},
      {"parent scaled", [](eng::UIRect& _p, eng::UIRect&) { _p.transform->SetLocalScale(glm::vec3(1.5f)); }},
      {"child moved", [](eng::UIRect&, eng::UIRect& _c) { _c.anchoredPosition = glm::vec2(-120, 40); }},
      {"child pivot", [](eng::UIRect&, eng::UIRect& _c) { _c.pivot = glm::vec2(0.0f, 1.0f); }},
      {"child stretched", [](eng::UIRect&, eng::UIRect& _c) { _c.anchorMax = glm::vec2(0.9f, 0.5f); }},
      {"child scaled", [](eng::UIRect&, eng::UIRect& _c) { _c.transform->SetLocalScale(glm::vec3(0.5f, 2.0f, 1.0f)); }},
      {"window resized", [](eng::UIRect&, eng::UIRect&) { eng::Screen::SetSize(1080, 2340); }},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, because a row may leave the window at another size.
    eng::Screen::SetSize(1080, 1920);
    eng::UIRect* panel = Rect("panel", nullptr, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(400, 300));
    eng::UIRect* child = Rect("child", &panel->gameObject->transform, glm::vec2(0.25f, 0.5f), glm::vec2(30, 20),
                              glm::vec2(80, 60));
    // The panel has no graphic of its own, so this image is what the raycast below can hit.
    child->gameObject->AddComponent<eng::Image>();
    world.Step(DT);
    world.Step(DT);  // laid out twice unchanged: the second frame reuses the first's results
    c.change(*panel, *child);
    world.Step(DT);
    const glm::vec2 expected = child->GetCanvasPosition();  // from the rectangle chain, no layout
    EXPECT_NEAR(child->transform->GetPosition().x, expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(child->transform->GetPosition().y, expected.y, 1e-3f) << c.what;
    EXPECT_EQ(ui->Raycast(canvas->CanvasToScreen(expected)), child->gameObject) << c.what;
    // Removed with a frame stepped after it, so the next case's raycast does not meet this child.
    eng::Destroy(panel->gameObject);
    world.Step(DT);
  }
}

// A pressed button's visual scale is drawing only: the picture follows it frame by frame, the hit
// area does not.
TEST_F(Layout, VisualScaleChangesTheDrawingOfAnUnchangedRectangle) {
  eng::Image* image = ImageRect("image", nullptr, glm::vec2(0.0f), glm::vec2(200, 100));
  eng::UIRect* rect = image->gameObject->GetComponent<eng::UIRect>();
  // Measures the horizontal extent of the vertices in a newly built list. An empty list would give
  // minus infinity, which fails the comparisons instead of passing as zero.
  auto width = [&] {
    const eng::DrawList& list = ui->BuildDrawList(1080, 1920);
    float lo = INFINITY, hi = -INFINITY;
    for (const eng::UIVertex& v : list.Vertices()) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    return hi - lo;
  };
  world.Step(DT);
  EXPECT_NEAR(width(), 200.0f, 1e-2f);
  rect->visualScale = 0.9f;
  world.Step(DT);
  EXPECT_NEAR(width(), 180.0f, 1e-2f);
  // 95 from the centre lies between the drawn half width of 90 and the rectangle's half width of
  // 100, so a hit here proves the hit area did not shrink with the picture.
  EXPECT_EQ(ui->Raycast(Center() + glm::vec2(95.0f, 0.0f)), image->gameObject);
  // Going back to 1 must restore the full 200, which shows that the scale is not accumulated from
  // frame to frame.
  rect->visualScale = 1.0f;
  world.Step(DT);
  EXPECT_NEAR(width(), 200.0f, 1e-2f);
}

// Anchors at 0 and 0.5 of a 1080 wide canvas already span 540, so a total width of 700 must be
// stored as a size delta of 160.
TEST_F(Layout, SizeWithCurrentAnchorsAccountsForTheSpan) {
  eng::UIRect* r = Rect("r", nullptr, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f));
  r->anchorMax = glm::vec2(0.5f, 0.0f);
  r->SetSizeWithCurrentAnchors(eng::UIRect::Axis::HORIZONTAL, 700);
  EXPECT_NEAR(r->sizeDelta.x, 700 - 540, 1e-3f);
  EXPECT_NEAR(r->GetSize().x, 700, 1e-3f);
}

}  // namespace
}  // namespace uitest
