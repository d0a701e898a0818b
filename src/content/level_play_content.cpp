#include "content/level_play_content.h"

#include "content/block_materials.h"
#include "content/block_templates.h"
#include "content/environments.h"
#include "content/key_template.h"
#include "content/skittle_template.h"
#include "content/wall_template.h"
#include "level/spawner.h"

namespace content {

void FillSpawner(Spawner& _spawner) {
  _spawner.levelOffset = {LEVEL_SPACING, 0.0f, 0.0f};
  _spawner.environmentsPrefab = EnvironmentTemplates();
  _spawner.blocksPrefabs = BlockTemplates();
  _spawner.levelsMaterials = BlockMaterials();
  _spawner.skittlePrefab = CreateSkittle;
  _spawner.keyPrefab = CreateKey;
  _spawner.wallPrefab = CreateWall;
  _spawner.countIdleAnimations = SKITTLE_IDLE_VARIANTS;
  _spawner.countWinAnimations = SKITTLE_WIN_VARIANTS;
}

}  // namespace content
