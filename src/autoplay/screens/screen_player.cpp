#include "autoplay/screens/screen_player.h"

#include "ui/ui_default_animation.h"  // UIManager reads its fade component inline
#include "ui/ui_manager.h"

namespace autoplay {

eng::GameObject* Look::MainScreen() const { return screens ? screens->mainScreen.Get() : nullptr; }

}  // namespace autoplay
