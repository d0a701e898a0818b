#pragma once
// One box of the chest game, on the box model; the box's parent object is its holder, which is
// what moves. A tap (while the manager allows one) carries the holder to the presentation point
// and starts the opening; the opening's animation event hands out the prize (the manager's draw),
// shows it in the box (coins and their amount, or the won ball skin on its stand) and, `delayIdle`
// seconds later, lifts the manager's block while the holder flies back.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace eng
namespace content {
class ItemBall;
}  // namespace content

namespace economy {

class LootBoxManager;
class LootBoxSelectAnimation;

class LootBox : public eng::Component {
 public:
  using EffectTemplate = std::function<eng::GameObject*(eng::Transform* _parent)>;
  static constexpr float RETURN_SECONDS = 0.3f;
  static constexpr float GLOW_SECONDS = 0.3f;
  static constexpr float EFFECT_SECONDS = 2.0f;
  static constexpr float SPEED_IDLE_MIN = 0.9f;
  static constexpr float SPEED_IDLE_MAX = 1.4f;

  // Set in the scene.
  eng::Ref<LootBoxSelectAnimation> lootBoxSelectAnimation;
  eng::Ref<eng::GameObject> domino;  // mesh renderer, mesh filter and animator ("show")
  eng::Ref<eng::GameObject> gold;
  eng::Ref<eng::ParticleSystem> effectGold;
  eng::Ref<eng::GameObject> glowGold;
  EffectTemplate effect;  // the burst made when the box opens
  float delayIdle = 0.6f;  // seconds the prize shows before the block lifts
  // Height over the box's foot (world units) where its prize amount is shown: on the box itself,
  // so the label never reaches the box behind it or the keys panel above the top row.
  float amountHeight = 0.6f;
  // Optional: a UI text the box keeps over itself showing "+{0}" while its coins show; its
  // parent must fill the canvas.
  eng::Ref<eng::Text> amountView;

  bool IsOpening = false;  // tapped in this chest game

  LootBoxManager* Manager() const { return manager.Get(); }
  void SetManager(LootBoxManager* _manager) { manager = eng::Ref<LootBoxManager>(_manager); }
  // The box's animator (found on first use).
  eng::Animator* GetAnimator();

  void Tap();
  void ShowRotateAnimation();
  // Called by the opening animation's event.
  void GetReward();
  void ShowMoney();
  void ShowDomino(const content::ItemBall& _ball);
  // Hides every prize: a closed box again.
  void RestartEffects();

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Transform* Holder() const;

  eng::Ref<LootBoxManager> manager;
  eng::Ref<eng::Animator> animator;
  glm::vec3 startPosition{0.0f};
  int shownAmount = 0;
};

}  // namespace economy
