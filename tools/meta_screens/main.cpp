// meta_screens: draws the main, chest, win and lose screens of the real game scene offscreen at
// one window shape and saves each as a PNG, for a person to look at every layout quickly.
//
//   meta_screens WIDTHxHEIGHT OUT_DIR     e.g. meta_screens 540x1170 /tmp/shots
//
// Fixed 1/60 s frames on a fresh data directory under OUT_DIR; no display needed.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/chest/loot_box.h"
#include "economy/chest/loot_box_manager.h"
#include "economy/chest_screen.h"
#include "economy/win_screen.h"
#include "engine/app/app.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "level/level_manager.h"
#include "scenes/scenes.h"

int main(int _argc, char** _argv) {
  int w = 0, h = 0;
  if (_argc != 3 || std::sscanf(_argv[1], "%dx%d", &w, &h) != 2 || w < 100 || h < 100) {
    std::fprintf(stderr, "usage: meta_screens WIDTHxHEIGHT OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = _argv[2];
  std::filesystem::create_directories(out);
  const std::filesystem::path data = out / "data";
  std::filesystem::remove_all(data);
  eng::AppOptions o;
  o.dataDir = data.string();
  o.windowWidth = w;
  o.windowHeight = h;
  o.seed = 3;
  o.seedGiven = true;
  o.ads = "off";
  eng::App app(o);
  auto* render = app.GetWorld().GetSystem<eng::RenderSystem>();
  if (!render || render->IsNull()) {
    std::fprintf(stderr, "meta_screens: no OpenGL here\n");
    return 1;
  }
  scenes::RegisterAll(app);
  auto steps = [&](int _n) {
    for (int i = 0; i < _n; ++i) app.Step(1.0f / 60.0f);
  };
  const std::string shape = std::to_string(w) + "x" + std::to_string(h);
  auto shot = [&](const char* _name) { render->SaveScreenshot((out / (std::string(_name) + "-" + shape + ".png")).string()); };
  steps(60);
  level::LevelManager* flow = level::LevelManager::Instance();
  shot("main");

  for (int i = 0; i < flow->countKeysForChest; ++i) flow->AddKey();
  flow->StartLevel();
  steps(30);
  flow->WinLevel();
  steps(90);
  economy::LootBoxManager* chest = eng::FindObjectOfType<economy::LootBoxManager>();
  if (chest && !chest->lootBoxes.empty()) chest->lootBoxes[4]->Tap();
  steps(75);
  shot("chest");
  if (chest) {
    chest->lootBoxes[0]->Tap();
    steps(100);
    chest->lootBoxes[8]->Tap();
    steps(100);
  }
  shot("chest-done");
  if (auto* next = eng::FindObjectOfType<economy::ChestScreen>()) next->ButtonContinue();
  steps(100);
  shot("win");
  if (economy::WinScreen* win = flow->winScreen->GetComponent<economy::WinScreen>()) win->ButtonContinue();
  steps(200);
  flow->StartLevel();
  steps(30);
  flow->LoseLevel();
  steps(60);
  shot("lose");
  return 0;
}
