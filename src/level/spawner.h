#pragma once
// Builds arenas from level data into two alternating holders laid out along `levelOffset`,
// picks an arena at random once the authored ones run out, slides the camera to the new arena
// and clears the old one when the camera arrives. Keeps the current arena's skittles.
//
// A template is a recipe that builds a hierarchy under the given parent and returns its root
// (content/ has one per template); the spawner then places the root.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
class Material;
class Transform;
}  // namespace eng
namespace ball {
class AimView;
class MoveController;
}  // namespace ball

namespace level {

class ItemCharacter;
class LevelData;
class LevelManager;
class Skittle;

using ObjectTemplate = std::function<eng::GameObject*(eng::Transform* _parent)>;

class Spawner : public eng::Component {
 public:
  using Callback = std::function<void()>;

  // Set in the scene.
  eng::Ref<eng::GameObject> cam;  // the camera rig; only its x is moved
  float durationMoveCam = 1.0f;   // seconds
  eng::Ref<ball::MoveController> ball;
  eng::Ref<eng::GameObject> levelParentFirst;
  eng::Ref<eng::GameObject> levelParentSecond;
  glm::vec3 levelOffset{30.0f, 0.0f, 0.0f};
  std::vector<ObjectTemplate> environmentsPrefab;
  std::vector<ObjectTemplate> blocksPrefabs;  // indexed by LevelData::BlockData::id
  std::vector<std::shared_ptr<eng::Material>> levelsMaterials;
  ObjectTemplate skittlePrefab;
  ObjectTemplate keyPrefab;
  ObjectTemplate wallPrefab;
  int countIdleAnimations = 5;
  int countWinAnimations = 2;
  eng::Ref<ball::AimView> aimView;
  eng::Ref<LevelManager> levelManager;  // counts the keys picked up in its arenas
  // The character skin the skittles of a new arena wear; none when empty or returning nullptr.
  std::function<const ItemCharacter*()> currentSkin;
  int indexSpawnedLevel = -1;  // 0 or more: every arena is built from this asset
  // The invisible box that keeps knocked-down skittles' parts between the walls: this high above
  // the floor (world units; 0: none) and with faces this thick.
  float ragdollCeiling = 0.0f;
  float ragdollBoundsThickness = 2.0f;

  int StartCountSkittlesOnLevel() const { return startCountSkittlesOnLevel; }
  void SetStartCountSkittlesOnLevel(int _value) { startCountSkittlesOnLevel = _value; }

  // Builds the arena of level-file index `_index` (a random one past the authored assets), slides
  // the camera there over durationMoveCam, clears the previous arena, then calls `_func`.
  void SpawnLevel(int _index, bool _spawnKey, bool _isRightSide, Callback _func, bool _isSound);
  // An asset index that differs from the last two built (a single draw with two assets or fewer).
  int GetRandomIndexLevel() const;
  // The holder to fill next; flips which one that is.
  eng::Transform* GetLevelParent();
  // The holder that does not hold the arena just built.
  eng::Transform* GetNoUseLevelParent() const;
  void SpawnBlocks(eng::Transform* _parent, const LevelData& _data);
  void SpawnSkittles(eng::Transform* _parent, const LevelData& _data);
  void SpawnKey(eng::Transform* _parent, const LevelData& _data, bool _isSpawn);
  void SpawnBall(eng::Transform* _parent, const LevelData& _data);
  void SpawnWalls(eng::Transform* _parent, const LevelData& _data);
  // The ragdoll bounds on the walls' lines (the box around every wall's centre), up to
  // ragdollCeiling; nothing without walls or a ceiling.
  void SpawnRagdollBounds(eng::Transform* _parent, const LevelData& _data);
  // Destroys every direct child of `_parent` (at the end of the frame).
  void RemoveAllObjects(eng::Transform* _parent);
  // Destroys and forgets the fallen skittles, keeping the order of the rest.
  void RemoveActiveteSkittles();
  void SetStartTransformSkittles();
  void SetStartTransformBall();
  int GetCountNoActivateSkittles() const;
  // Another environment for the next level (the same one when there is only one).
  void UpdateIndexEnvironments();
  void PlayWinAnimation();

  // For the flow, tests and tools: the current arena's skittles (removed ones are gone).
  const std::vector<eng::Ref<Skittle>>& CurrentSkittles() const { return currentSkittles; }
  int IndexEnvironments() const { return indexEnvironments; }
  int CountLevels() const { return countLevels; }
  glm::vec3 BallLastPosition() const { return ballLastPosition; }
  glm::vec3 LastLevelPosition() const { return lastLevelPosition; }
  // The arena built when no asset can be read: four walls, three skittles.
  static LevelData FallbackArena();

  void Awake() override;

 private:
  // The asset for `_index`, or the next one that loads, or the fallback arena.
  LevelData LoadArena(int _index) const;
  static eng::GameObject* Place(const ObjectTemplate& _template, eng::Transform* _parent, const glm::vec3& _position,
                                const glm::quat& _rotation);

  std::vector<eng::Ref<Skittle>> currentSkittles;
  glm::vec3 ballLastPosition{0.0f};
  bool useParentFirst = true;
  glm::vec3 lastLevelPosition{0.0f};
  int countLevels = 0;
  int indexEnvironments = -1;
  int startCountSkittlesOnLevel = 0;
  eng::TweenHandle cameraMove;
};

}  // namespace level
