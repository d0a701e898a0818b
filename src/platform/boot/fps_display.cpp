#include "platform/boot/fps_display.h"

#include <fmt/format.h>

#include "engine/time/time.h"

namespace platform {

std::string FPSDisplay::FormatFrameTime(float _deltaTime) {
  // No frame measured yet reads as 0 fps rather than infinity.
  const float fps = _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f;
  return fmt::format("{:.1f} ms ({:.0f} fps)", _deltaTime * 1000.0f, fps);
}

void FPSDisplay::Start() {
  const int h = eng::Screen::height * 2 / 100;
  rect = {0.0f, 0.0f, static_cast<float>(eng::Screen::width), static_cast<float>(h)};
  style.alignment = eng::TextAnchor::UPPER_LEFT;
  style.fontSize = static_cast<float>(h);
  style.color = eng::Color(0.0f, 0.0f, 0.5f, 1.0f);
}

void FPSDisplay::Update() { deltaTime += (eng::Time::unscaledDeltaTime - deltaTime) * SMOOTHING; }

// Labels are collected until the frame is drawn; late in the frame the text is final.
void FPSDisplay::LateUpdate() { eng::GUI::Label(rect, FormatFrameTime(deltaTime), style); }

}  // namespace platform
