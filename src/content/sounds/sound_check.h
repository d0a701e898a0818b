#pragma once
// `ricochet --sound-check`: plays every named sound, every group member, the loop (for 2 s) and
// the six fixed clips once, one after another with a short pause, through the sound device in
// real time and without a window. Prints "key seconds" as each starts. With SDL_AUDIODRIVER=disk
// the mix lands in SDL_DISKAUDIOFILE (float32 stereo, 44100 Hz) for measuring.
namespace content::sounds {

// Returns the process exit code (0).
int RunSoundCheck();

// Seconds of silence between two sounds of the check, and how long the loop plays.
inline constexpr float SOUND_CHECK_PAUSE = 0.3f;
inline constexpr float SOUND_CHECK_LOOP_SECONDS = 2.0f;

}  // namespace content::sounds
