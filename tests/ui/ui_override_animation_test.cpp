/*
 * Checks elements that bring their own show and hide clips in place of the manager's fade. The
 * fixture boots the manager, then builds a window whose animator drives the alpha of its canvas
 * group; the event at each clip's end calls AnimationComplete, on which unlocking the interface,
 * deactivating a hidden window and running the show callback depend. The last test covers an
 * element without an animator, where all of this must happen within the call.
 */
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "ui/ui_override_animation.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// A window with its own show and hide clips, one second long at speed 1, each calling
// AnimationComplete at its end.
class OverrideAnimation : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Boot();
    window = Element("Window");
    custom = window->AddComponent<Lumo::UI::UIOverrideAnimation>();
    animator = window->AddComponent<eng::Animator>();
    animator->updateMode = eng::AnimatorUpdateMode::UNSCALED_TIME;
    // The clip events go through this Ref and check it at each call, so they do nothing once Get
    // returns null.
    eng::Ref<Lumo::UI::UIOverrideAnimation> owner(custom);
    auto clip = [owner](const char* _name, float _from, float _to) {
      auto c = std::make_shared<eng::AnimatorClip>(_name, 1.0f, false, [_from, _to](eng::AnimatorPose& _p, float _t) {
        // The clip is 1 s long, so time and progress are the same number: at 0.25 Show gives alpha
        // 0.25 and Hide gives 0.75.
        _p.SetFloat("", "alpha", _from + (_to - _from) * _t);
      });
      c->AddEvent(1.0f, [owner] {
        if (auto* o = owner.Get()) o->AnimationComplete();
      });
      return c;
    };
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddFloat("speed", 1.0f).AddTrigger("show").AddTrigger("hide");
    controller->AddState("Idle", nullptr);
    controller->AddState("Show", clip("Show", 0.0f, 1.0f)).speedParameter = "speed";
    controller->AddState("Hide", clip("Hide", 1.0f, 0.0f)).speedParameter = "speed";
    controller->AddTransitionFromEveryState("Show").OnTrigger("show");
    controller->AddTransitionFromEveryState("Hide").OnTrigger("hide");
    // Carries the clips' "alpha" value to the canvas group, where Shown reads it. The group is not
    // checked for null, so the object needs one; Element adds it by default.
    controller->BindFloat("alpha", [](eng::GameObject& _o, float _a) { _o.GetComponent<eng::CanvasGroup>()->alpha = _a; });
    animator->SetController(controller);
  }

  eng::GameObject* window = nullptr;
  Lumo::UI::UIOverrideAnimation* custom = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(OverrideAnimation, AWindowWithItsOwnClipsPlaysThemInsteadOfTheFade) {
  UIManager::ShowWindow(window);
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_TRUE(custom->IsShow);
  // A 1 s clip at speed 1/T lasts T seconds: for T = 0.2 the speed would be 5.
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.0f / manager->timeAnimationWindow);
  EXPECT_FALSE(fades->IsFading(window));
  EXPECT_FALSE(main->interactable);
  StepSeconds(manager->timeAnimationWindow + DT);
  EXPECT_TRUE(Shown(window));
  EXPECT_TRUE(main->interactable) << "the show clip's end unlocks the interface";

  UIManager::HideWindow();
  EXPECT_FALSE(custom->IsShow);
  EXPECT_FALSE(main->interactable);
  StepSeconds(manager->timeAnimationWindow + DT);
  EXPECT_FALSE(window->ActiveSelf()) << "deactivated when the hide clip ends";
  EXPECT_TRUE(main->interactable);
}

TEST_F(OverrideAnimation, TheShowCallbackRunsOnceAtTheEndOfTheShowClip) {
  int called = 0;
  UIManager::ShowScreen(window, nullptr, nullptr, nullptr, [&called] { ++called; });
  // Three frames are 0.05 s, which must be shorter than timeAnimationScreen for the zero below to
  // hold.
  Step(3);
  EXPECT_EQ(called, 0);
  StepSeconds(manager->timeAnimationScreen);
  EXPECT_EQ(called, 1);
  // The hide clip's end reaches the same AnimationComplete as the show clip's, so the stored
  // callback must be gone by then.
  UIManager::BackToMainScreen();
  StepSeconds(manager->timeAnimationScreen + DT);
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_EQ(called, 1) << "the hide clip's end does not replay the show's callback";
}

TEST_F(OverrideAnimation, WithoutAnAnimatorTheElementSwitchesAtOnce) {
  eng::GameObject* bare = Element("Bare");
  auto* c = bare->AddComponent<Lumo::UI::UIOverrideAnimation>();
  eng::LogCapture log;
  int called = 0;
  // No frame is stepped in this test: activation, callback and hiding have to be done when each
  // call returns, whatever duration is passed.
  c->PlayAnimationShow(0.2f, [&called] { ++called; });
  EXPECT_TRUE(bare->ActiveSelf());
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(main->interactable);
  c->PlayAnimationHide(0.2f);
  EXPECT_FALSE(bare->ActiveSelf());
  EXPECT_TRUE(log.Contains("UI: 'Bare' has an override animation but no animator"));
}

}  // namespace
}  // namespace uitest
