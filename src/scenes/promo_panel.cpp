/*
 * Builds a small framed video panel on the main screen and fills its VideoManager with the clips
 * and their store links. The player, the tap button and the manager share one object, the video
 * image inside the frame.
 */
#include "scenes/promo_panel.h"

#include <string>

#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/video/video_player.h"
#include "platform/video/video_manager.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {
using namespace scenes::ui;

// The clips in play order (recorded by tools/clip_recorder) and the panel's place.
const char* const CLIPS[] = {"Videos/ricochet_first_shot", "Videos/ricochet_strike", "Videos/ricochet_next_arena"};
constexpr glm::vec2 PANEL_SIZE{228.0f, 296.0f};  // the clips are 3:4, plus the frame
// With a centred rect this leaves 154 - 114 = 40 units to the left edge and 208 - 148 = 60 to the
// top.
constexpr glm::vec2 PANEL_POSITION{154.0f, -208.0f};  // from the top-left corner
constexpr float FRAME = 14.0f;
}  // namespace

platform::VideoManager* BuildPromoPanel(eng::Transform* _mainScreen) {
  eng::Image* frame = Picture("PromoPanel", _mainScreen, At({0.0f, 1.0f}, PANEL_POSITION, PANEL_SIZE), "panel_white");
  eng::Image* video = Picture("Video", &frame->gameObject->transform, Fill(), "button_blue");
  eng::UIRect* rect = video->GetComponent<eng::UIRect>();
  // On a stretched rect sizeDelta is added to the parent's size: 228 - 28 = 200 by 296 - 28 = 268,
  // close to 3:4. Changing FRAME or PANEL_SIZE alone upsets that ratio.
  rect->sizeDelta = glm::vec2(-2.0f * FRAME);  // inset inside the rounded frame
  auto* player = video->gameObject->AddComponent<eng::VideoPlayer>();
  player->targetImage = eng::Ref<eng::Image>(video);
  video->gameObject->AddComponent<eng::Button>();

  auto* manager = video->gameObject->AddComponent<platform::VideoManager>();
  const std::string store = "market://details?id=" + eng::Device::ApplicationIdentifier();
  // The array order becomes the list order, and each clip carries the same pair of links.
  for (const char* clip : CLIPS)
    manager->videos.push_back({eng::VideoClip::LoadResource(clip), store, "itms-apps://itunes.apple.com/app/ricochet"});
  return manager;
}

}  // namespace scenes
