#include "content/level_play_content.h"

#include "content/block_materials.h"
#include "content/block_templates.h"
#include "content/environments.h"
#include "content/key_template.h"
#include "content/skittle_template.h"
#include "content/wall_template.h"
#include "level/arena_metrics.h"
#include "level/spawner.h"

namespace content {

void FillSpawner(level::Spawner& _spawner) {
  _spawner.levelOffset = {LEVEL_SPACING, 0.0f, 0.0f};
  _spawner.environmentsPrefab = EnvironmentTemplates();
  _spawner.blocksPrefabs = BlockTemplates();
  _spawner.levelsMaterials = BlockMaterials();
  _spawner.skittlePrefab = CreateSkittle;
  _spawner.keyPrefab = CreateKey;
  _spawner.wallPrefab = CreateWall;
  _spawner.countIdleAnimations = SKITTLE_IDLE_VARIANTS;
  _spawner.countWinAnimations = SKITTLE_WIN_VARIANTS;
  // Twice a skittle's height: a knocked part still tumbles high enough to read as a hit, but no
  // longer clears the walls (1.2 high) into the scenery or flies up to the top bar.
  _spawner.ragdollCeiling = 2.0f * SKITTLE_HEIGHT;
  _spawner.ragdollBoundsThickness = 2.0f;
}

}  // namespace content
