// Knocked-down skittles stay in the play area: the built-in player shoots through every authored
// arena of the real game scene, headless, and no ragdoll part ever leaves its arena's box (the
// wall lines, up to the invisible ceiling) by more than its own size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>

#include "autoplay/autoplayer.h"
#include "core/save_manager.h"
#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "level/level_manager.h"
#include "level/ragdoll_bounds.h"
#include "level/skittle.h"
#include "scenes/scenes.h"
#include "sdk/analytics/analytics_sdk.h"

namespace {
constexpr float DT = 1.0f / 60.0f;
// A part's pivot may sit this far out while its body still touches the box (the largest part is
// the body capsule, about 0.5 across) and while the solver pushes it back in over a step.
constexpr float PART_MARGIN = 0.75f;

TEST(RagdollBoundsGame, NoKnockedPartLeavesItsArenaInAnyAuthoredArena) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("ricochet-ragdoll-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  sdk::analytics::Reset();
  Lumo::Save::SaveManager::ResetRuntimeState();
  eng::Time::Reset();
  eng::AppOptions o;
  o.headless = true;
  o.dataDir = dataDir.string();
  o.seed = 21;
  o.seedGiven = true;
  auto app = std::make_unique<eng::App>(o);
  scenes::RegisterAll(*app);
  const int arenas = eng::Resources::CountInFolder("Levels");
  ASSERT_GT(arenas, 0);
  // Far more plays than needed: a lost level counts as played and is played again.
  const int levels = arenas;
  autoplay::Autoplayer* player = autoplay::Autoplayer::Install(*app, levels);

  std::set<int> arenasSeen;
  int partsChecked = 0, escapes = 0;
  std::string firstEscape;
  const int frameLimit = 60 * 60 * 30;
  for (int frame = 0; frame < frameLimit && !player->Finished(); ++frame) {
    app->Step(DT);
    level::LevelManager* flow = level::LevelManager::Instance();
    // (Between a won level and the next one the sublevel reads countSublevels for a moment.)
    if (flow && flow->CurrentSublevel() < flow->countSublevels) arenasSeen.insert(flow->LevelFileIndex());
    // Done once the flow has moved on past the last authored arena.
    if (flow && static_cast<int>(arenasSeen.size()) > arenas) break;
    const std::vector<level::RagdollBounds*> boxes = eng::FindObjectsOfType<level::RagdollBounds>();
    for (level::Skittle* s : eng::FindObjectsOfType<level::Skittle>()) {
      if (!s->IsActivate()) continue;
      for (const auto& c : s->ragdollColliders) {
        const eng::Collider* part = c.Get();
        if (!part) continue;
        const glm::vec3 p = part->transform->GetPosition();
        ++partsChecked;
        bool inside = false;
        for (const level::RagdollBounds* b : boxes) inside = inside || b->Contains(p, PART_MARGIN);
        if (inside) continue;
        if (escapes++ == 0)
          firstEscape = fmt::format("frame {}, arena {}: {} at ({:.2f}, {:.2f}, {:.2f})", frame,
                                    flow ? flow->LevelFileIndex() : -1, part->gameObject->name, p.x, p.y, p.z);
      }
    }
  }
  EXPECT_FALSE(player->WatchdogFired());
  int authoredSeen = 0;
  std::string missing;
  for (int i = 0; i < arenas; ++i) {
    if (arenasSeen.count(i)) ++authoredSeen;
    else missing += fmt::format(" {}", i);
  }
  EXPECT_EQ(authoredSeen, arenas) << "arenas never played:" << missing << "; seen: " << fmt::format("{}", fmt::join(arenasSeen, " "));
  EXPECT_GT(partsChecked, 1000) << "skittles were knocked down";
  EXPECT_EQ(escapes, 0) << "part positions outside the play area; first: " << firstEscape;
  std::cout << fmt::format("[ragdoll bounds] {} arenas, {} part positions checked, {} outside\n", authoredSeen,
                           partsChecked, escapes);
  app.reset();
  sdk::analytics::Reset();
  eng::Layers::ResetToDefaults();
  std::filesystem::remove_all(dataDir);
}

}  // namespace
