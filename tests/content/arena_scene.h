#pragma once
// A spawned arena as the game scene sets it up: camera rig and light, the spawner filled from
// content, the character catalogue. For the content tests and the look check.
#include "content/character_skins.h"
#include "content/level_play_content.h"
#include "core/save_manager.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/game_object.h"
#include "level/spawner.h"

struct ArenaScene {
  eng::GameObject* rig = nullptr;
  eng::Camera* camera = nullptr;
  eng::Light* light = nullptr;
  level::Spawner* spawner = nullptr;

  // Call inside an eng::BuildScope.
  static ArenaScene Build() {
    ArenaScene a;
    a.rig = eng::GameObject::Create("CameraRig");
    auto* camGo = eng::GameObject::Create("Main Camera", &a.rig->transform);
    camGo->tag = eng::Camera::GAME_VIEW_TAG;
    camGo->transform.SetLocalPosition(content::CAMERA_RIG_POSITION);
    camGo->transform.LookAt(content::CAMERA_RIG_TARGET);
    a.camera = camGo->AddComponent<eng::Camera>();
    a.camera->fieldOfView = content::CAMERA_FIELD_OF_VIEW;
    a.camera->nearClipPlane = 1.0f;
    a.camera->farClipPlane = 120.0f;
    auto* sun = eng::GameObject::Create("Sun");
    sun->transform.LookAt(glm::vec3(0.45f, -1.0f, 0.55f));
    a.light = sun->AddComponent<eng::Light>();
    a.spawner = eng::GameObject::Create("Spawner")->AddComponent<level::Spawner>();
    content::FillSpawner(*a.spawner);
    a.spawner->currentSkin = [] {  // the selected skin, as the shop gives it
      const auto& skins = content::CharacterSkins();
      const int index = Lumo::Save::SaveManager::GetKey("IndexSelectedSkin", 0);
      return skins[index >= 0 && index < static_cast<int>(skins.size()) ? index : 0].get();
    };
    a.spawner->cam = a.rig;
    a.spawner->levelParentFirst = eng::GameObject::Create("LevelFirst");
    a.spawner->levelParentSecond = eng::GameObject::Create("LevelSecond");
    return a;
  }
};
