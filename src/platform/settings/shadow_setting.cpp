/*
 * Keeps the shadow switch in the key store and turns it into a light's shadow mode.
 */
#include "platform/settings/shadow_setting.h"

#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "engine/render/light.h"

namespace platform::ShadowSetting {

// A missing key counts as on; a stored value other than 1 counts as off.
bool IsOn() { return Lumo::Save::SaveManager::GetKey(core::keys::SHADOW, 1) == 1; }

// Changes only the light, so it can run at start-up without writing the key.
void Apply(bool _on, eng::Light* _light) {
  if (_light) _light->shadows = _on ? eng::LightShadows::SOFT : eng::LightShadows::NONE;
}

void Set(bool _on, eng::Light* _light) {
  Apply(_on, _light);
  Lumo::Save::SaveManager::SetKey(core::keys::SHADOW, _on ? 1 : 0);
}

}  // namespace platform::ShadowSetting
