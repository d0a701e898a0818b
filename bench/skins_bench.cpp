// The start-up cost of the skins: painting one shop icon from a skin's mesh and material, and
// building a ball skin's painted mesh. The game pays 23 ball and 7 character icons once.
#include <benchmark/benchmark.h>

#include "ball/ball_tuning.h"
#include "content/ball_skins.h"
#include "content/skins/skin_meshes.h"
#include "content/skins/skin_portrait.h"
#include "content/skins/surface_patterns.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace {

void BM_SkinIcon(benchmark::State& _state) {
  const auto& skins = content::BallSkins();
  size_t i = 0;
  for (auto _ : _state) {
    const content::ItemBall& s = *skins[i++ % skins.size()];
    benchmark::DoNotOptimize(content::skins::RenderPortrait(*s.mesh, *s.material, content::skins::SKIN_ICON_SIZE));
  }
}
BENCHMARK(BM_SkinIcon)->Unit(benchmark::kMillisecond);

void BM_PaintedSphere(benchmark::State& _state) {
  const auto pattern = content::skins::Spots(eng::Color::White(), eng::Color::Black(), 14, 0.33f);
  for (auto _ : _state) {
    auto mesh = content::skins::FineSphere(ball::BALL_RADIUS);
    content::skins::Paint(*mesh, pattern);
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(BM_PaintedSphere)->Unit(benchmark::kMillisecond);

}  // namespace
