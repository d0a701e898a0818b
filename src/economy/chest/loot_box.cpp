/*
 * Runs one box from tap to prize. Tap blocks the manager, spends an attempt and has the holder
 * carried forward; the arrival callback triggers the "show" animation, whose event calls
 * GetReward. That draws the prize, shows it and schedules both the flight back and the end of the
 * block. The block thus spans the whole opening, and it is lifted only if the animation event
 * arrives.
 */
#include "economy/chest/loot_box.h"

#include <fmt/format.h>

#include "content/loot_box_models.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest/loot_box_select_animation.h"
#include "content/item_ball.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace economy {

// A box without a parent acts as its own holder, so callers never get null.
eng::Transform* LootBox::Holder() const { return transform->GetParent() ? transform->GetParent() : transform; }

eng::Animator* LootBox::GetAnimator() {
  if (!animator) animator = eng::Ref<eng::Animator>(GetComponent<eng::Animator>());
  return animator.Get();
}

void LootBox::Start() {
  if (eng::Animator* a = GetAnimator()) {
    // Each box draws its own idle speed, so boxes side by side do not move in step.
    a->SetFloat("speedIdle", eng::Random::Range(SPEED_IDLE_MIN, SPEED_IDLE_MAX));
    a->onAnimationEvent.Subscribe(this, [this](const std::string& _name) {
      if (_name == content::LOOT_BOX_REWARD_EVENT) GetReward();
    });
  }
}

void LootBox::Tap() {
  LootBoxManager* m = manager.Get();
  // One opening at a time: the manager's block stops taps on the other boxes, and IsOpening keeps
  // this one from being opened twice. Nothing in this class sets IsOpening back to false.
  if (!m || m->CurrentAttempts() < 1 || IsOpening || m->IsBlock()) return;
  // Must be read before SelectBox moves the holder, as GetReward sends the holder back to this
  // point.
  startPosition = Holder()->GetPosition();
  // The callback may run later, so it holds a handle and does nothing if the box is gone by then.
  eng::Ref<LootBox> self(this);
  auto open = [self] {
    if (LootBox* b = self.Get()) b->ShowRotateAnimation();
  };
  if (LootBoxSelectAnimation* select = lootBoxSelectAnimation.Get())
    select->SelectBox(Holder(), open);
  else
    open();
  m->SetIsBlock(true);
  m->SpendAttemptOnBox();
  IsOpening = true;
}

void LootBox::ShowRotateAnimation() {
  if (eng::Animator* a = GetAnimator()) a->SetTrigger("show");
}

void LootBox::GetReward() {
  LootBoxManager* m = manager.Get();
  if (!m) return;
  eng::Transform* holder = Holder();
  if (effect) {
    // Made without a parent, so the burst stays at the presentation point when the holder flies
    // back.
    if (eng::GameObject* fx = effect(nullptr)) {
      fx->transform.SetPosition(holder->GetPosition() + glm::vec3(0.0f, 0.0f, -0.3f));
      eng::Destroy(fx, EFFECT_SECONDS);
    }
  }
  // With the default delayIdle of 0.6 the holder is home 0.9 seconds after the event, while the
  // block already lifts at 0.6.
  eng::Tweens::Move(holder, startPosition, RETURN_SECONDS).SetDelay(delayIdle);
  // The draw has to come before ShowMoney, which reads the amount from LastRewardMoney. A null
  // skin means the prize is money.
  if (const content::ItemBall* skin = m->GetReward())
    ShowDomino(*skin);
  else
    ShowMoney();

  eng::Ref<LootBoxManager> owner(m);
  eng::Tweens::Sequence().AppendInterval(delayIdle).AppendCallback([owner] {
    LootBoxManager* mm = owner.Get();
    if (!mm) return;
    // Lifted before the event fires, so its listeners already see the manager unblocked.
    mm->SetIsBlock(false);
    mm->UpdateCurrentAttemptsEvent.Invoke();
    mm->UpdateViewAttempts();
  }).SetLink(m);
}

void LootBox::ShowMoney() {
  if (eng::GameObject* g = gold.Get()) g->SetActive(true);
  if (eng::ParticleSystem* fx = effectGold.Get()) fx->Play();
  if (eng::GameObject* d = domino.Get()) d->SetActive(false);
  if (eng::GameObject* glow = glowGold.Get()) {
    glow->SetActive(true);
    // Starts from zero so that the glow grows to full size over GLOW_SECONDS.
    glow->transform.SetLocalScale(glm::vec3(0.0f));
    eng::Tweens::Scale(&glow->transform, 1.0f, GLOW_SECONDS);
  }
  LootBoxManager* m = manager.Get();
  shownAmount = m ? m->LastRewardMoney() : 0;
  if (eng::Text* t = amountView.Get()) {
    t->text = fmt::format("+{0}", shownAmount);
    // An amount of 50 reads "+50"; at zero the label stays hidden.
    t->gameObject->SetActive(shownAmount > 0);
  }
}

void LootBox::ShowDomino(const content::ItemBall& _ball) {
  if (eng::GameObject* g = gold.Get()) g->SetActive(false);
  eng::GameObject* d = domino.Get();
  if (!d) return;
  // A skin without a material or mesh leaves the stand's current one in place.
  if (auto* r = d->GetComponent<eng::MeshRenderer>(); r && _ball.material) r->SetSharedMaterial(_ball.material);
  if (auto* f = d->GetComponent<eng::MeshFilter>(); f && _ball.mesh) f->mesh = _ball.mesh;
  d->SetActive(true);
  if (auto* a = d->GetComponent<eng::Animator>()) a->SetTrigger("show");
}

void LootBox::RestartEffects() {
  if (eng::GameObject* g = gold.Get()) g->SetActive(false);
  if (eng::GameObject* glow = glowGold.Get()) glow->SetActive(false);
  if (eng::GameObject* d = domino.Get()) d->SetActive(false);
  if (eng::Text* t = amountView.Get()) t->gameObject->SetActive(false);
  shownAmount = 0;
}

void LootBox::LateUpdate() {
  // The amount rides over the box on screen: through the chest camera into the text's canvas.
  eng::Text* t = amountView.Get();
  LootBoxManager* m = manager.Get();
  if (!t || !t->gameObject->ActiveInHierarchy() || !m || !m->CamLootBox()) return;
  auto* rect = t->GetComponent<eng::UIRect>();
  eng::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!rect || !canvas) return;
  glm::vec3 s = m->CamLootBox()->WorldToScreenPoint(Holder()->GetPosition() + glm::vec3(0.0f, amountHeight, 0.0f));
  // With both anchors at zero the position counts from the parent's corner, which matches canvas
  // coordinates only while the parent fills the canvas.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->anchoredPosition = canvas->ScreenToCanvas(glm::vec2(s));
}

}  // namespace economy
