/*
 * Turns a press into a tap on a chest box: each frame it takes a new touch or mouse press, casts a
 * ray through the chest camera and calls Tap on the box it hits. LootBox::Tap itself decides
 * whether the box may open.
 */
#include "economy/chest/loot_box_input.h"

#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace economy {

void LootBoxInput::Awake() { lootBoxManager = eng::Ref<LootBoxManager>(GetComponent<LootBoxManager>()); }

void LootBoxInput::Update() {
  bool pressed = false;
  glm::vec2 at(0.0f);
  // Only the frame in which the first finger lands counts, so holding or dragging does not tap
  // again.
  if (eng::Input::TouchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::BEGAN) {
    pressed = true;
    at = eng::Input::GetTouch(0).position;
  } else if (eng::Input::GetMouseButtonDown(0)) {
    // A mouse press without a touch (the mouse as a finger is off): aim with the pointer.
    pressed = true;
    at = eng::Input::MousePosition();
  }
  LootBoxManager* manager = lootBoxManager.Get();
  eng::Camera* cam = camLootBox.Get();
  if (!pressed || !manager || !cam || !manager->IsShowBoxes()) return;
  eng::Ray ray = cam->ScreenPointToRay(at);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, eng::Physics::INFINITE_DISTANCE, eng::Physics::ALL_LAYERS, hit))
    return;
  if (!hit.collider) return;
  // The box component must sit on the same object as the collider; parents are not searched.
  if (LootBox* box = hit.collider->gameObject->GetComponent<LootBox>()) box->Tap();
}

}  // namespace economy
