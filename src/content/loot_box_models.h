#pragma once
// The chest game's 3D models, built from the mesh builder: small treasure boxes (a wooden body
// with metal bands and a lock, a lid hinged at the back), the coins and the glow inside them, the
// stand the prize skin rises on, and the stage they sit on. Also their animator controllers: the
// box's "idle" sway (its speed follows the float "speedIdle") and "show" opening, whose event
// "GetReward" fires as the lid swings up, and the prize's "show" rise.
//
// A box's front faces local +Z: the entrance turns its holder half round to face the camera.
#include <memory>

#include "engine/render/color.h"

namespace eng {
class Animator;
class AnimatorController;
class GameObject;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace content {

// Name of the animation event in the opening clip that hands out the box's prize.
inline constexpr const char* LOOT_BOX_REWARD_EVENT = "GetReward";
// Seconds from the "show" trigger to that event.
inline constexpr float LOOT_BOX_REWARD_TIME = 0.35f;

struct LootBoxModel {
  eng::GameObject* holder = nullptr;  // what the entrance and the presentation move
  eng::GameObject* box = nullptr;     // the body: animator, tap collider, the prizes inside
  eng::Animator* animator = nullptr;
  eng::GameObject* gold = nullptr;    // a heap of coins, hidden until a money prize
  eng::ParticleSystem* effectGold = nullptr;
  eng::GameObject* glowGold = nullptr;
  eng::GameObject* domino = nullptr;  // the prize skin's stand: a renderer, a filter, an animator
};

// One box in a holder under `_parent`, everything on `_layer`.
LootBoxModel CreateLootBox(eng::Transform* _parent, int _layer);
// The burst of a box that opens, made at its position and destroyed by the caller.
eng::GameObject* CreateLootBoxBurst(eng::Transform* _parent);
// The pedestal the boxes stand on (its top at the parent's origin): it catches their shadows.
eng::GameObject* CreateChestStage(eng::Transform* _parent, int _layer);

std::shared_ptr<eng::AnimatorController> LootBoxController();
std::shared_ptr<eng::AnimatorController> LootBoxPrizeController();

}  // namespace content
