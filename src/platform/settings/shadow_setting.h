#pragma once
// The player's shadow switch: the stored "Shadow" (1 on, the default; 0 off) and what it does to
// the scene's light (soft shadows or none).
namespace eng {
class Light;
}

namespace platform::ShadowSetting {
bool IsOn();
// Stores the switch and applies it to `_light` (may be null: only stored).
void Set(bool _on, eng::Light* _light);
void Apply(bool _on, eng::Light* _light);
}  // namespace platform::ShadowSetting
