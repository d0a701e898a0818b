// UI cost per frame for a busy screen: 200 elements (panels, buttons, icons, a progress bar) and 50
// texts, on a 1080 x 1920 screen. Layout alone (what a headless frame pays) and layout plus the
// draw list (what a drawn frame pays on the CPU before GL).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "content/sprites/sprite_painter.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

struct BusyScreen {
  eng::World world;
  eng::UISystem* ui;
  eng::RenderSystem* render = nullptr;

  explicit BusyScreen(bool _window = false) {
    if (_window) {
      eng::WindowSettings settings;
      settings.hidden = true;
      settings.width = 540;
      settings.height = 960;
      render = world.AddSystem(std::make_unique<eng::RenderSystem>(settings), eng::RenderSystem::ORDER);
    }
    eng::Screen::SetSize(1080, 1920);
    content::PaintSprites();
    ui = world.AddSystem(std::make_unique<eng::UISystem>(), eng::UISystem::ORDER);
    eng::BuildScope scope;
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    root->AddComponent<eng::UIRect>();
    root->AddComponent<eng::Canvas>();
    const char* sprites[] = {"coin", "key", "star_filled", "gear", "sound_on", "check"};
    // 20 panels of 9 children each: 200 elements with the panels and the 20 groups' rows.
    for (int p = 0; p < 20; ++p) {
      auto* panel = eng::GameObject::Create(fmt::format("panel{}", p), &root->transform);
      auto* pr = panel->AddComponent<eng::UIRect>();
      pr->anchorMin = pr->anchorMax = glm::vec2((p % 4 + 0.5f) / 4.0f, (p / 4 + 0.5f) / 5.0f);
      pr->sizeDelta = glm::vec2(250, 360);
      auto* pi = panel->AddComponent<eng::Image>();
      pi->sprite = eng::Sprites::Get("panel_white");
      pi->type = eng::Image::Type::SLICED;
      panel->AddComponent<eng::CanvasGroup>()->alpha = 0.9f;
      for (int c = 0; c < 9; ++c) {
        auto* child = eng::GameObject::Create("child", &panel->transform);
        auto* cr = child->AddComponent<eng::UIRect>();
        cr->anchorMin = cr->anchorMax = glm::vec2(0.5f, (c + 0.5f) / 9.0f);
        cr->sizeDelta = glm::vec2(200, 36);
        auto* img = child->AddComponent<eng::Image>();
        if (c == 0) {
          img->sprite = eng::Sprites::Get("button_green");
          img->type = eng::Image::Type::SLICED;
          child->AddComponent<eng::Button>();
        } else if (c == 1) {
          img->type = eng::Image::Type::FILLED;
          img->fillMethod = eng::Image::FillMethod::RADIAL_360;
          img->fillAmount = 0.6f;
          img->sprite = eng::Sprites::Get("ring");
        } else {
          img->sprite = eng::Sprites::Get(sprites[c % 6]);
          img->preserveAspect = true;
        }
        if (c < 3) {
          // Two or three texts per panel (50 in all), Cyrillic and digits as in the game.
          if (p * 3 + c >= 50) continue;
          auto* label = eng::GameObject::Create("label", &child->transform);
          auto* lr = label->AddComponent<eng::UIRect>();
          lr->Stretch();
          auto* t = label->AddComponent<eng::Text>();
          t->text = fmt::format("Уровень {} +{}", p * 3 + c + 1, (p + 1) * 50);
          t->fontSize = 28;
          t->alignment = eng::TextAnchor::MIDDLE_CENTER;
          t->bold = c == 0;
        }
      }
    }
  }
  ~BusyScreen() { eng::Screen::SetSize(540, 960); }
};

void BM_UILayout(benchmark::State& _state) {
  BusyScreen s;
  s.world.Step(1.0f / 60);
  for (auto _ : _state) {
    s.ui->Layout();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

void BM_UILayoutAndDrawList(benchmark::State& _state) {
  BusyScreen s;
  s.world.Step(1.0f / 60);
  size_t quads = 0;
  for (auto _ : _state) {
    const eng::DrawList& list = s.ui->BuildDrawList(1080, 1920);
    quads = list.Vertices().size() / 4;
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  _state.counters["quads"] = static_cast<double>(quads);
  _state.counters["batches"] = static_cast<double>(s.ui->BuildDrawList(1080, 1920).Batches().size());
}
BENCHMARK(BM_UILayoutAndDrawList)->Unit(benchmark::kMicrosecond);

// Whole frames with the GL drawing, on whatever GL the machine has (llvmpipe on a bare machine,
// so this measures the software rasteriser as much as the UI).
void BM_UIFrameDrawn(benchmark::State& _state) {
  BusyScreen s(true);
  if (!s.render || s.render->IsNull()) {
    _state.SkipWithError("no OpenGL on this machine");
    return;
  }
  s.world.Step(1.0f / 60);
  for (auto _ : _state) {
    s.world.Step(1.0f / 60);
    s.render->Finish();
  }
}
BENCHMARK(BM_UIFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
