#pragma once
// The cross-promotion panel: plays its clips one after another, each for its own length, the
// last wrapping to the first; a tap sends "ClickThroughOnOurAd" with the clip's name and opens
// the clip's store link. A clip that cannot be played (length 0) is skipped; when none can, the
// panel keeps showing its still and stays tappable.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/video/video_clip.h"

namespace eng {
class Button;
class VideoPlayer;
}  // namespace eng

namespace platform {

class VideoManager : public eng::Component {
 public:
  struct VideoAdsData {
    std::shared_ptr<const eng::VideoClip> video;  // its asset name goes to analytics
    std::string androidLink;                      // opened on tap
    std::string iosLink;                          // kept for the phone build; never opened here
  };

  // Set in the scene: the clips in play order (at least one).
  std::vector<VideoAdsData> videos;

  eng::Ref<eng::VideoPlayer> videoPlayer;  // found on the same object on the first frame
  float timer = 0.0f;        // seconds of game time since the current clip started
  float showingTime = 0.0f;  // the current clip's length, seconds
  int currentIndex = 0;

  void Start() override;
  void Update() override;

  void StartVideo(int _index);
  void ShowNext();
  void ButtonLink();

 private:
  static float LengthOf(const VideoAdsData& _data);
};

}  // namespace platform
