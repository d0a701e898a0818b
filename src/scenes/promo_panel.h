#pragma once
// The cross-promotion panel of the main screen: a small rounded frame in the top-left corner,
// away from the arena and the buttons, playing the game's own clips and opening the store page
// when tapped. Built inside the scene's build scope.
namespace eng {
class Transform;
}
namespace platform {
class VideoManager;
}  // namespace platform

namespace scenes {

platform::VideoManager* BuildPromoPanel(eng::Transform* _mainScreen);

}  // namespace scenes
