/*
 * Reads the stored shadow switch once at start and applies it to the light on the same object,
 * without storing anything.
 */
#include "platform/settings/stored_shadows.h"

#include "engine/render/light.h"
#include "engine/scene/game_object.h"
#include "platform/settings/shadow_setting.h"

namespace platform {

void StoredShadows::Start() { ShadowSetting::Apply(ShadowSetting::IsOn(), GetComponent<eng::Light>()); }

}  // namespace platform
