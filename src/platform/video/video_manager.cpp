/*
 * Start finds the player and button and begins the first clip; Update counts game time and moves
 * on once the clip's length has passed. ShowNext picks the next clip and StartVideo makes it
 * current, sets its length and plays it. A tap uses currentIndex, so it follows the clip that is
 * current at that moment.
 */
#include "platform/video/video_manager.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/video/video_player.h"
#include "platform/analytics_eventer.h"

namespace platform {

// A missing clip counts as length 0, which the rest of the class treats as not playable.
float VideoManager::LengthOf(const VideoAdsData& _data) {
  return _data.video ? static_cast<float>(_data.video->Length()) : 0.0f;
}

void VideoManager::Start() {
  videoPlayer = GetComponent<eng::VideoPlayer>();
  if (auto* button = GetComponent<eng::Button>())
    button->onClick.AddListener(this, [this] { ButtonLink(); });
  else
    eng::Log::Warning("VIDEO", "promotion panel '{}' has no button: taps do nothing", gameObject->name);
  if (videos.empty()) {
    eng::Log::Error("VIDEO", "promotion panel '{}' has no clips", gameObject->name);
    return;
  }
  StartVideo(0);
}

// Leaves timer alone; a caller that switches clips must reset it, as Update does, or the new clip
// is cut short. _index must lie within videos.
void VideoManager::StartVideo(int _index) {
  if (videos.empty()) return;
  currentIndex = _index;
  const VideoAdsData& data = videos[static_cast<size_t>(currentIndex)];
  showingTime = LengthOf(data);
  if (eng::VideoPlayer* player = videoPlayer.Get()) {
    player->SetClip(data.video);
    player->Play();
  }
}

void VideoManager::Update() {
  timer += eng::Time::deltaTime;
  // A clip without length would be replaced every frame; the still stays instead.
  if (showingTime <= 0.0f) return;
  if (showingTime <= timer) {
    ShowNext();
    timer = 0.0f;
  }
}

// With three clips, clip 0 current and clip 1 unplayable, next goes from 1 to 2. If 2 is
// unplayable as well it wraps to 0, and the tries limit ends the search there.
void VideoManager::ShowNext() {
  if (videos.empty()) return;
  const int count = static_cast<int>(videos.size());
  int next = (currentIndex + 1) % count;
  // Clips that cannot play are passed over; back on the current one when none other can.
  for (int tries = 1; tries < count && LengthOf(videos[static_cast<size_t>(next)]) <= 0.0f; ++tries)
    next = (next + 1) % count;
  StartVideo(next);
}

void VideoManager::ButtonLink() {
  if (videos.empty()) return;
  const VideoAdsData& data = videos[static_cast<size_t>(currentIndex)];
  // A missing clip is reported with an empty name, and its link still opens.
  AnalyticsEventer::AddLog("ClickThroughOnOurAd", {{"Name", data.video ? data.video->Name() : std::string()}});
  eng::Device::OpenURL(data.androidLink);
}

}  // namespace platform
