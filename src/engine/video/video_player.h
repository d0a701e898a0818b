#pragma once
// Plays a clip on a UI image: a worker thread decodes ahead into a small queue, and every frame
// the picture that is due goes to a texture the image shows. The frame loop never waits for the
// decoder (a slow disk drops pictures, not frame time), except in frame-exact mode, which runs
// that step a fixed dt turn on so the same frame always shows the same picture.
// Until the first picture arrives, and for a clip that cannot be read, the image keeps the sprite
// the scene gave it: the still.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/video/video_clip.h"

namespace eng {

class Image;
class VideoDecoder;

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  Ref<Image> targetImage;  // shows the pictures; found on the same object on Awake when unset
  bool isLooping = true;
  bool playOnAwake = true;

  // Playback position, seconds of game time since the clip began (growing across loops).
  double time = 0.0;
  long long framesShown = 0;
  long long framesDropped = 0;

  // Sets the clip; a playing player starts it from the top.
  void SetClip(std::shared_ptr<const VideoClip> _clip);
  const std::shared_ptr<const VideoClip>& Clip() const { return clip; }
  // The clip's length in seconds; 0 without a readable clip.
  double Length() const;
  void Play();
  void Stop();
  bool IsPlaying() const { return playing; }
  // True once the current clip has shown a picture.
  bool HasPicture() const { return framesShown > 0; }
  // The texture the pictures go to (tests read its pixels).
  const UITexture* Texture() const { return texture.get(); }

  // Frame-exact playback for runs that step a fixed dt (tests, screenshots); the app sets it.
  static void SetFrameExact(bool _exact);
  // Off for runs that draw nothing (the app sets it headless): players keep time and their stills
  // but start no decoder, so such a run never loads the video libraries.
  static void DecodePictures(bool _decode);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Show(struct VideoFrame& _frame);
  void RestoreStill();
  std::shared_ptr<const VideoClip> clip;
  std::unique_ptr<VideoDecoder> decoder;
  std::unique_ptr<UITexture> texture;
  Sprite sprite;
  const Sprite* still = nullptr;
  bool stillSaved = false;
  bool playing = false;
  bool resumeOnEnable = false;
};

}  // namespace eng
