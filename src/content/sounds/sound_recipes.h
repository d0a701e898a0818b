#pragma once
// The recipes of every sound of the game, synthesised at start-up: bright mallet and bell tones
// in C major for rewards, soft wooden knocks for hits, muted low tones for refusals. Each comes
// out click-free, with its peak at -3 dBFS. Deterministic: noise uses fixed seeds.
#include "engine/audio/synth.h"

namespace content::sounds {

using eng::synth::Signal;

// Named sounds.
Signal StartSound();      // a level starts: quick rising arpeggio
Signal StrikeSound();     // every skittle with the first shot: fanfare with shimmer
Signal VictorySound();    // sublevel cleared with a later shot: two rising dings
Signal LoseSound();       // attempts used up: soft falling three-note sigh
Signal GoodHitSound();    // some skittles down, another shot to come: two rising taps
Signal TryAgainSound();   // nothing down with the first shot: a gentle falling pair
Signal WinSound();        // win screen: a short jingle ending on a chord
Signal NextArenaSound();  // the next arena slides in: airy rising whoosh
Signal KeySound();        // key picked up: high sparkle
Signal OpenChestSound();  // chest box opens: wooden thump, then rising bells
Signal NewObjectSound();  // a new skin is shown: magical upward glissando
// The "human" loop while the skin bar fills: a gentle pulsing chord, seamless when repeated.
Signal HumanLoop();

// Group members (`_variant` 0, 1, 2 differ in pitch and colour).
Signal HitSound(int _variant);    // a skittle knocked down: wooden knock
Signal TouchSound(int _variant);  // the ball bounces off a wall: soft rubbery boop

// Fixed clips of the user interface and the wallet.
Signal TapButtonSound();
Signal ActionNotPossibleSound();
Signal SpentMoneySound();
Signal SpawnMoneySound();
Signal AddCoinSound();
Signal NotEnoughMoneySound();

// Every sound's peak, in dBFS: a little under -3 so rounding never lifts one above it.
inline constexpr float PEAK_DBFS = -3.2f;

}  // namespace content::sounds
