/*
 * Checks how canvas groups and the object tree shape two outputs of the UI system: the draw list
 * it builds and the object its raycast returns. The first two tests read vertices straight from a
 * freshly built list, so alpha, order and visibility are judged without rendering. The last one
 * stacks two buttons and sends a tap through the whole input path, comparing raycast result, click
 * counts and interactable state for several group settings.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class CanvasGroups : public UITest {
 protected:
  // Alpha of the first vertex of every drawn quad, in drawing order.
  std::vector<float> DrawnAlphas() {
    const eng::DrawList& list = ui->BuildDrawList(1080, 1920);
    std::vector<float> out;
    // Steps by four because a plain image contributes one quad of four vertices, so the result has
    // one entry per image drawn.
    for (size_t i = 0; i < list.Vertices().size(); i += 4) out.push_back(list.Vertices()[i].color.a);
    return out;
  }
};

TEST_F(CanvasGroups, AlphaMultipliesDownTheTree) {
  eng::Image* parent = ImageRect("parent", nullptr, {0, 0}, {400, 400});
  eng::Image* child = ImageRect("child", parent->transform, {0, 0}, {100, 100});
  eng::Image* grandchild = ImageRect("grandchild", child->transform, {0, 0}, {50, 50});
  grandchild->color = eng::Color(1, 1, 1, 0.5f);
  parent->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  child->gameObject->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;

  // Groups multiply along the chain: 0.5 for the parent, 0.5 * 0.5 = 0.25 for the child, and 0.25
  // * 0.5 = 0.125 for the grandchild with its own colour.
  auto alphas = DrawnAlphas();
  ASSERT_EQ(alphas.size(), 3u);
  EXPECT_FLOAT_EQ(alphas[0], 0.5f);
  EXPECT_FLOAT_EQ(alphas[1], 0.25f);
  EXPECT_FLOAT_EQ(alphas[2], 0.125f);  // its own colour's alpha counts too
  // The effective alpha covers the groups alone, so the grandchild's colour is left out and 0.25
  // remains.
  EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectiveAlpha(grandchild), 0.25f);

  // A disabled group no longer counts; a group at zero hides its subtree from the draw list.
  child->GetComponent<eng::CanvasGroup>()->SetEnabled(false);
  EXPECT_EQ(DrawnAlphas(), (std::vector<float>{0.5f, 0.5f, 0.25f}));
  parent->GetComponent<eng::CanvasGroup>()->alpha = 0.0f;
  EXPECT_TRUE(DrawnAlphas().empty());
}

TEST_F(CanvasGroups, DrawingFollowsSiblingOrderAndSkipsInactiveObjects) {
  eng::Image* a = ImageRect("a", nullptr, {0, 0}, {100, 100});
  eng::Image* b = ImageRect("b", nullptr, {0, 0}, {100, 100});
  a->color = eng::Color(1, 0, 0, 1);
  b->color = eng::Color(0, 0, 1, 1);
  // Rebuilds the list on every call; the front vertex belongs to the image drawn first, so red 1
  // means a is at the back and 0 means b is.
  auto firstRed = [&] { return ui->BuildDrawList(1080, 1920).Vertices().front().color.r; };
  EXPECT_EQ(firstRed(), 1.0f);
  a->transform->SetAsLastSibling();
  EXPECT_EQ(firstRed(), 0.0f);
  b->gameObject->SetActive(false);
  EXPECT_EQ(ui->BuildDrawList(1080, 1920).Vertices().size(), 4u);
  EXPECT_EQ(ui->Raycast(Center()), a->gameObject);
  a->gameObject->SetActive(false);
  ui->Layout();
  EXPECT_EQ(ui->Raycast(Center()), nullptr);
}

// Hit testing through groups: which object a tap at the centre reaches, and whether the button
// there clicks, for each setting of the group around the top button.
TEST_F(CanvasGroups, GroupsDecideWhatTakesPointers) {
  struct Case {
    const char* what;
    bool interactable, blocksRaycasts, topRaycastTarget;
    const char* expectHit;
    int topClicks, bottomClicks;
  };
  const Case cases[] = {
      {"plain", true, true, true, "top", 1, 0},
      {"not interactable: the top swallows the tap but stays inert", false, true, true, "top", 0, 0},
      {"not blocking raycasts: the tap falls through", true, false, true, "bottom", 0, 1},
      {"graphic not a raycast target: the tap falls through", true, true, false, "bottom", 0, 1},
  };
  for (const Case& c : cases) {
    int clicks[2] = {0, 0};
    const char* names[2] = {"bottom", "top"};
    eng::GameObject* objs[2];
    // The bottom button is created first, which makes the top one the later sibling, drawn over it
    // and hit first.
    for (int i = 0; i < 2; ++i) {
      objs[i] = eng::GameObject::Create(names[i], Root());
      objs[i]->AddComponent<eng::UIRect>()->sizeDelta = glm::vec2(300);
      objs[i]->AddComponent<eng::Image>();
      objs[i]->AddComponent<eng::Button>()->onClick.AddListener([&clicks, i] { ++clicks[i]; });
    }
    auto* group = objs[1]->AddComponent<eng::CanvasGroup>();
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocksRaycasts;
    objs[1]->GetComponent<eng::Image>()->raycastTarget = c.topRaycastTarget;
    world.Step(DT);
    eng::GameObject* hit = ui->Raycast(Center());
    // Must stop the test on null, since the next check reads the name through this pointer.
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->name, c.expectHit) << c.what;
    Tap(Center());
    EXPECT_EQ(clicks[1], c.topClicks) << c.what;
    EXPECT_EQ(clicks[0], c.bottomClicks) << c.what;
    EXPECT_EQ(objs[1]->GetComponent<eng::Button>()->IsInteractable(), c.interactable) << c.what;
    // The listeners hold a reference to this iteration's clicks array, so the buttons are
    // destroyed before it goes out of scope.
    for (auto* o : objs) eng::Destroy(o);
    world.Step(DT);
  }
}

}  // namespace
}  // namespace uitest
