#pragma once
// Starts the quiet background music once the game is up: the loop "music", registered with the
// audio manager like any loop, so the player's Music switch pauses and resumes it and a
// full-screen advert (which turns the global volume down) silences it.
//
// The loop is synthesised when it starts, a second after the scene, not at start-up: the first
// picture does not wait for it, and a run nobody hears (headless, no sound device) never makes it.
#include "core/audio_manager.h"
#include "engine/core/component.h"

namespace content::sounds {

class BackgroundMusic : public eng::Component {
 public:
  static constexpr const char* KEY = "music";

  // Set in the scene.
  Lumo::Audio::AudioManager* audio = nullptr;
  float startDelay = 1.0f;     // seconds of real time after the scene starts
  bool onlyWhenHeard = true;   // false: make and play the loop even with no sound output

  void Start() override;

  // Whether the loop has been made and handed to the audio manager.
  bool Started() const { return started; }

 private:
  eng::Routine StartLater();
  bool started = false;
};

}  // namespace content::sounds
