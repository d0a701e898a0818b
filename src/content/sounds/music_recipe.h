#pragma once
// The background music: eight seconds of a calm four-chord round (C, A minor, F, G at 120 beats
// a minute) that repeats without a seam. Quiet on purpose: it sits under the game's sounds.
#include "engine/audio/synth.h"

namespace content::sounds {

// Peak of the music loop, dBFS: well under the sounds' -3.2 so hits and rewards stay in front.
inline constexpr float MUSIC_PEAK_DBFS = -18.0f;
inline constexpr float MUSIC_LOOP_SECONDS = 8.0f;

eng::synth::Signal BackgroundMusicLoop();

}  // namespace content::sounds
