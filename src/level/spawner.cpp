/*
 * Turns level data into scene objects: SpawnLevel takes the next holder, moves it one offset to
 * the side, empties it, fills it and sends the camera after it. The two holders swap roles through
 * useParentFirst, so the arena being left stays in place until the camera arrives.
 * lastLevelPosition carries the position from one build to the next, and the last two indices are
 * kept in the save so that random picks can avoid them. The Spawn methods add the holder's
 * position to the level's own coordinates, so the holder must be moved before they run.
 */
#include "level/spawner.h"

#include <limits>

#include "ball/aim_view.h"
#include "ball/move_controller.h"
#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "level/arena_metrics.h"
#include "level/item_character.h"
#include "level/key.h"
#include "level/level_data.h"
#include "level/ragdoll_bounds.h"
#include "level/skittle.h"

namespace level {

using Lumo::Save::SaveManager;

void Spawner::Awake() {
  countLevels = eng::Resources::CountInFolder("Levels");
  // One offset behind the origin, so a first build on the right side lands at zero: -30 + 30 with
  // the default offset.
  lastLevelPosition = -levelOffset;
  UpdateIndexEnvironments();
}

void Spawner::UpdateIndexEnvironments() {
  const int count = static_cast<int>(environmentsPrefab.size());
  const int previous = indexEnvironments;
  // Draws again until the index changes. The starting value of -1 accepts the first draw, and
  // count > 1 ends the loop when one environment could only repeat itself. SpawnLevel does not
  // call this, so arenas share an environment until a caller does.
  do {
    indexEnvironments = eng::Random::Range(0, count);
  } while (indexEnvironments == previous && count > 1);
}

int Spawner::GetRandomIndexLevel() const {
  const int p0 = SaveManager::GetKey(core::keys::PREVIOUS_INDEX_0, 0);
  const int p1 = SaveManager::GetKey(core::keys::PREVIOUS_INDEX_1, 0);
  int r = 0;
  do {
    // With three assets and 0 and 1 built last, only 2 gets through. With two or fewer, both could
    // be excluded and the loop would not end, hence the size test. Unsaved keys read as 0, so a
    // fresh save avoids arena 0.
    r = eng::Random::Range(0, countLevels);
  } while (countLevels > 2 && (r == p0 || r == p1));
  return r;
}

eng::Transform* Spawner::GetLevelParent() {
  eng::GameObject* holder = useParentFirst ? levelParentFirst.Get() : levelParentSecond.Get();
  useParentFirst = !useParentFirst;
  return holder ? &holder->transform : nullptr;
}

eng::Transform* Spawner::GetNoUseLevelParent() const {
  // useParentFirst already names the holder of the next build, which is not the current one.
  eng::GameObject* holder = useParentFirst ? levelParentFirst.Get() : levelParentSecond.Get();
  return holder ? &holder->transform : nullptr;
}

void Spawner::SpawnLevel(int _index, bool _spawnKey, bool _isRightSide, Callback _func, bool _isSound) {
  if (_index >= countLevels) _index = GetRandomIndexLevel();
  // Shifts the history by one: a saved pair (3, 5) becomes (5, 7) when 7 is built. With no history
  // yet, both entries become the new index.
  const int previous = SaveManager::HasKey(core::keys::PREVIOUS_INDEX_1) ? SaveManager::GetKey(core::keys::PREVIOUS_INDEX_1, _index) : _index;
  SaveManager::SetKey(core::keys::PREVIOUS_INDEX_0, previous);
  SaveManager::SetKey(core::keys::PREVIOUS_INDEX_1, _index);

  // This call must come first: it flips useParentFirst, and GetNoUseLevelParent relies on that
  // flip. The other way round, both would return the same holder.
  eng::Transform* holder = GetLevelParent();
  eng::Transform* other = GetNoUseLevelParent();
  if (!core::WiringCheck(holder && other, "LEVEL", "both level holders are set in the scene")) {
    // Nothing to build into; the flow still moves on.
    if (_func) _func();
    return;
  }
  // Steps from the previous arena, not from the origin: after one at x = 30, right gives 60 and
  // left gives 0.
  holder->SetPosition(lastLevelPosition + (_isRightSide ? levelOffset : -levelOffset));
  lastLevelPosition = holder->GetPosition();

  // Must run before anything is built, as it marks every child the holder has at that moment for
  // destruction.
  RemoveAllObjects(holder);
  // The old skittles live on until the end of the frame, so their references would still resolve
  // and be counted with the new ones.
  currentSkittles.clear();

  // indexSpawnedLevel changes only what is loaded; the saved history still records _index.
  const LevelData data = LoadArena(indexSpawnedLevel >= 0 ? indexSpawnedLevel : _index);
  SpawnBlocks(holder, data);
  SpawnSkittles(holder, data);
  SpawnKey(holder, data, _spawnKey);
  SpawnBall(holder, data);
  SpawnWalls(holder, data);
  SpawnRagdollBounds(holder, data);

  if (_isSound) Lumo::Audio::AudioManager::Play("nextArena");

  // A build that comes while the camera still travels to the last one (leaving a level during
  // the move) takes over: the older move must not clear its holder, which now holds this arena.
  cameraMove.Kill();
  eng::GameObject* camera = cam.Get();
  eng::Ref<eng::GameObject> otherRef(other->gameObject);
  auto arrive = [this, otherRef, func = std::move(_func)] {
    // Clears before the callback runs: a callback that starts another build fills this very
    // holder, and clearing afterwards would destroy the new arena.
    if (eng::GameObject* o = otherRef.Get()) RemoveAllObjects(&o->transform);
    if (func) func();
  };
  // Without a camera the old arena is cleared and the callback runs before SpawnLevel returns.
  if (!camera) {
    arrive();
    return;
  }
  cameraMove = eng::Tweens::MoveX(&camera->transform, holder->GetPosition().x, durationMoveCam)
                   .SetLink(gameObject)
                   .OnComplete(std::move(arrive));
}

LevelData Spawner::LoadArena(int _index) const {
  const int kinds = static_cast<int>(blocksPrefabs.size());
  if (auto data = LevelData::Load(_index, kinds)) return *data;
  // A damaged asset must not stop play: the next readable one stands in for it.
  for (int step = 1; step < countLevels; ++step) {
    // Walks upwards and wraps round: from 3 of 5 it tries 4, 0, 1, 2. Adding countLevels before
    // the second remainder keeps a negative index from giving a negative candidate.
    const int candidate = ((_index + step) % countLevels + countLevels) % countLevels;
    if (candidate == _index) continue;
    if (auto data = LevelData::Load(candidate, kinds)) {
      eng::Log::Warning("LEVEL", "arena {} could not be read; building arena {} instead", _index, candidate);
      return *data;
    }
  }
  eng::Log::Warning("LEVEL", "no arena could be read; building the built-in one");
  return FallbackArena();
}

LevelData Spawner::FallbackArena() {
  LevelData d;
  // Wall centres are pushed out by half the wall's z size, which puts the inner faces at 4.5 and
  // 7.5 from the middle.
  const float seg = content::WALL_SIZE.x, t = content::WALL_SIZE.z * 0.5f;
  const float hw = 4.5f, hd = 7.5f;
  for (float x = -hw + seg * 0.5f; x < hw; x += seg) {
    d.walls.push_back({{x, 0.0f, -hd - t}, {0.0f, 0.0f, 0.0f}});
    d.walls.push_back({{x, 0.0f, hd + t}, {0.0f, 0.0f, 0.0f}});
  }
  // The side walls are turned 90 degrees about y so that their length runs along z.
  for (float z = -hd + seg * 0.5f; z < hd; z += seg) {
    d.walls.push_back({{-hw - t, 0.0f, z}, {0.0f, 90.0f, 0.0f}});
    d.walls.push_back({{hw + t, 0.0f, z}, {0.0f, 90.0f, 0.0f}});
  }
  for (float x : {-1.3f, 0.0f, 1.3f}) d.skittles.push_back({{x, 0.0f, 4.0f}, 180.0f});
  // One radius up, so the ball just touches the floor at y = 0.
  d.positionBall = {0.0f, content::BALL_RADIUS, -5.5f};
  d.positionKey = {2.5f, 0.6f, 1.0f};
  return d;
}

eng::GameObject* Spawner::Place(const ObjectTemplate& _template, eng::Transform* _parent, const glm::vec3& _position,
                                const glm::quat& _rotation) {
  // Calling an empty std::function would throw. A recipe may also return nullptr, so callers have
  // to check the result.
  if (!_template) return nullptr;
  eng::GameObject* go = nullptr;
  {
    // Awake runs when the scope closes, after the pose is set: skittles take their start pose then.
    eng::BuildScope scope;
    go = _template(_parent);
    if (go) {
      go->transform.SetPosition(_position);
      go->transform.SetRotation(_rotation);
    }
  }
  return go;
}

void Spawner::SpawnBlocks(eng::Transform* _parent, const LevelData& _data) {
  const glm::vec3 origin = _parent->GetPosition();
  if (indexEnvironments >= 0 && indexEnvironments < static_cast<int>(environmentsPrefab.size())) {
    eng::BuildScope scope;
    environmentsPrefab[static_cast<size_t>(indexEnvironments)](_parent);
  }
  std::shared_ptr<eng::Material> material;
  // One material is drawn for the whole arena; with none set, the blocks keep what their template
  // gave them.
  if (!levelsMaterials.empty())
    material = levelsMaterials[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(levelsMaterials.size())))];
  for (const LevelData::BlockData& b : _data.blocks) {
    if (b.id < 0 || b.id >= static_cast<int>(blocksPrefabs.size())) continue;  // Load already refuses these
    eng::GameObject* go = Place(blocksPrefabs[static_cast<size_t>(b.id)], _parent, origin + b.position, eng::EulerToQuat(b.rotation));
    if (!go || !material) continue;
    if (auto* r = go->GetComponentInChildren<eng::MeshRenderer>()) r->SetSharedMaterial(material);
  }
  // The aim takes its colour from the same material, so it matches the blocks of this arena.
  if (material)
    if (ball::AimView* aim = aimView.Get()) aim->SetAimColor(material->GetColor("_Color3"));
}

void Spawner::SpawnSkittles(eng::Transform* _parent, const LevelData& _data) {
  const glm::vec3 origin = _parent->GetPosition();
  const ItemCharacter* skin = currentSkin ? currentSkin() : nullptr;
  // Drawn once, outside the loop, so all skittles of an arena share the same idle and win
  // animations.
  const int indexIdle = eng::Random::Range(0, countIdleAnimations);
  const int indexWin = eng::Random::Range(0, countWinAnimations);
  for (const LevelData::SkittleData& s : _data.skittles) {
    eng::GameObject* go = Place(skittlePrefab, _parent, origin + s.position,
                                eng::EulerToQuat(glm::vec3(0.0f, s.rotationAngle, 0.0f)));
    Skittle* skittle = go ? go->GetComponent<Skittle>() : nullptr;
    if (!skittle) continue;
    currentSkittles.emplace_back(skittle);
    if (skin) skittle->SetSkin(*skin);
    skittle->SetAnimations(indexIdle, indexWin);
  }
  // Counts what was really placed; entries whose template gave no Skittle are left out.
  startCountSkittlesOnLevel = static_cast<int>(currentSkittles.size());
}

void Spawner::SpawnKey(eng::Transform* _parent, const LevelData& _data, bool _isSpawn) {
  if (!_isSpawn) return;
  eng::GameObject* go = Place(keyPrefab, _parent, _parent->GetPosition() + _data.positionKey, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Set after Place has returned, so the key's Awake has already run and cannot use levelManager.
  if (Key* key = go ? go->GetComponent<Key>() : nullptr) key->levelManager = levelManager;
}

void Spawner::SpawnBall(eng::Transform* _parent, const LevelData& _data) {
  // The ball is moved, not built. The spot is remembered so that SetStartTransformBall can put it
  // back.
  ballLastPosition = _parent->GetPosition() + _data.positionBall;
  if (ball::MoveController* b = ball.Get()) b->SetPosition(ballLastPosition);
}

void Spawner::SpawnWalls(eng::Transform* _parent, const LevelData& _data) {
  const glm::vec3 origin = _parent->GetPosition();
  for (const LevelData::PosRotData& w : _data.walls)
    Place(wallPrefab, _parent, origin + w.position, eng::EulerToQuat(w.rotation));
}

void Spawner::SpawnRagdollBounds(eng::Transform* _parent, const LevelData& _data) {
  if (_data.walls.empty() || ragdollCeiling <= 0.0f) return;
  // Opposite extremes let the first wall set both corners, which is why an empty list must return
  // earlier. lowest() is needed because min() is the smallest positive float and would beat
  // negative coordinates.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const LevelData::PosRotData& w : _data.walls) {
    lo = glm::min(lo, w.position);
    hi = glm::max(hi, w.position);
  }
  const glm::vec3 origin = _parent->GetPosition();
  // Height runs from the holder's y up to ragdollCeiling; the walls' own y is ignored.
  ragdoll_bounds::Create(_parent, origin + glm::vec3(lo.x, 0.0f, lo.z), origin + glm::vec3(hi.x, ragdollCeiling, hi.z),
                         ragdollBoundsThickness);
}

void Spawner::RemoveAllObjects(eng::Transform* _parent) {
  if (!_parent) return;
  // Destruction waits for the end of the frame, so the list is stable while we walk it.
  for (eng::Transform* child : _parent->Children()) eng::Destroy(child->gameObject);
}

void Spawner::RemoveActiveteSkittles() {
  // Goes from the back, so an erase shifts only entries already visited. References whose skittle
  // is gone are dropped as well. The start count stays as it was.
  for (size_t i = currentSkittles.size(); i-- > 0;) {
    Skittle* s = currentSkittles[i].Get();
    if (s && !s->IsActivate()) continue;
    if (s) eng::Destroy(s->gameObject);
    currentSkittles.erase(currentSkittles.begin() + static_cast<long>(i));
  }
}

void Spawner::SetStartTransformSkittles() {
  for (auto& s : currentSkittles)
    if (Skittle* k = s.Get()) k->SetStartTransform();
}

void Spawner::SetStartTransformBall() {
  if (ball::MoveController* b = ball.Get()) b->SetPosition(ballLastPosition);
}

int Spawner::GetCountNoActivateSkittles() const {
  int n = 0;
  // Skittles already destroyed count neither as standing nor as fallen.
  for (auto& s : currentSkittles)
    if (Skittle* k = s.Get(); k && !k->IsActivate()) ++n;
  return n;
}

void Spawner::PlayWinAnimation() {
  // Fallen skittles are asked too, unless RemoveActiveteSkittles has dropped them first.
  for (auto& s : currentSkittles)
    if (Skittle* k = s.Get()) k->PlayWinAnimation();
}

}  // namespace level
