/*
 * Steps a clip's time with the game and puts the picture that is due on a UI image. Play starts a
 * decoder, Update pulls from its queue, and Show moves the pixels into a texture and points the
 * image at the player's own sprite. Stop ends decoding but leaves the last picture up;
 * RestoreStill gives the image its earlier sprite back.
 */
#include "engine/video/video_player.h"

#include <chrono>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/video/video_decoder.h"

namespace eng {
namespace {
bool frameExact = false;
bool decodePictures = true;
// Frame-exact waits are bounded: a decoder that hangs still cannot hang the game.
constexpr std::chrono::milliseconds EXACT_WAIT{500};
}  // namespace

void VideoPlayer::SetFrameExact(bool _exact) { frameExact = _exact; }
void VideoPlayer::DecodePictures(bool _decode) { decodePictures = _decode; }

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::Length() const { return clip && clip->Readable() ? clip->Length() : 0.0; }

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> _clip) {
  clip = std::move(_clip);
  // Read before Stop, which clears playing.
  const bool restart = playing;
  Stop();
  RestoreStill();
  if (restart) Play();
}

void VideoPlayer::Play() {
  decoder.reset();
  time = 0.0;
  framesShown = 0;
  playing = clip != nullptr;
  if (playing && decodePictures && clip->Readable()) decoder = std::make_unique<VideoDecoder>(clip, isLooping);
}

void VideoPlayer::Stop() {
  decoder.reset();
  playing = false;
}

void VideoPlayer::Awake() {
  if (!targetImage) targetImage = GetComponent<Image>();
  if (playOnAwake && clip) Play();
}

void VideoPlayer::OnEnable() {
  if (resumeOnEnable) Play();
  resumeOnEnable = false;
}

// An inactive panel holds no thread; it starts its clip over when shown again.
void VideoPlayer::OnDisable() {
  resumeOnEnable = playing;
  Stop();
}

void VideoPlayer::OnDestroy() {
  Stop();
  RestoreStill();
}

void VideoPlayer::Update() {
  if (!playing || !decoder) return;
  time += Time::deltaTime;
  VideoFrameQueue& queue = decoder->Queue();
  if (frameExact) queue.WaitUntilKnown(time, EXACT_WAIT);
  int dropped = 0;
  if (auto frame = queue.TakeDue(time, dropped)) Show(*frame);
  framesDropped += dropped;
}

void VideoPlayer::Show(VideoFrame& _frame) {
  // The assignment frees the old texture, so the sprite must be pointed at the new one in the same
  // step.
  if (!texture || texture->width != _frame.width || texture->height != _frame.height) {
    texture = std::make_unique<UITexture>(_frame.width, _frame.height);
    sprite.name = clip ? clip->Name() : "video";
    sprite.texture = texture.get();
    sprite.uvMin = glm::vec2(0.0f);
    sprite.uvMax = glm::vec2(1.0f);
    sprite.size = glm::vec2(static_cast<float>(_frame.width), static_cast<float>(_frame.height));
  }
  // Swapping avoids a copy of the pixels; the frame leaves with the texture's old buffer.
  texture->pixels.swap(_frame.rgba);
  ++texture->version;
  ++framesShown;
  if (Image* image = targetImage.Get()) {
    // Saved on the first picture only; a later save would store the player's own sprite as the
    // still.
    if (!stillSaved) {
      still = image->sprite;
      stillSaved = true;
    }
    image->sprite = &sprite;
  }
}

void VideoPlayer::RestoreStill() {
  if (!stillSaved) return;
  // If the image was given another sprite in the meantime, that one is kept. The image holds a
  // pointer to a member of this player, so it has to be taken back before the player goes away.
  if (Image* image = targetImage.Get(); image && image->sprite == &sprite) image->sprite = still;
  stillSaved = false;
}

}  // namespace eng
