#pragma once
// How the built-in player plays: its timings and the shares of the choices it draws from its seed.
namespace autoplay {

struct PlaySettings {
  int levels = 1;                 // plays to finish
  float aimSeconds = 0.6f;        // how long the finger is held while aiming, game time
  float settleSeconds = 0.4f;     // wait after input opens (skittles glide back in 0.3 s)
  float buttonDelaySeconds = 0.5f;  // a screen is looked at this long before its button is tapped
  float watchdogSeconds = 90.0f;  // simulated seconds without progress before giving up
  float advertCloseDelaySeconds = 0.4f;  // an advert that may close is closed this much later, real time
  int secondChanceTries = 2;      // taps on the second chance before a restart (no advert loaded)
  float leaveLevelShare = 0.4f;   // levels left once by the back button and started again
  float wildShotShare = 0.0f;     // shots aimed anywhere, as a careless player does (tests)
  float chestAdvertShare = 0.5f;  // chests where the advert for more attempts is watched
  float multiplyShare = 0.5f;     // wins whose reward is multiplied by an advert
  float takeSkinShare = 0.5f;     // offered character skins taken (for an advert), else declined
  float letChanceExpireShare = 0.3f;  // lose screens where the second chance's ring runs out
  int advertTries = 2;            // taps on an advert button before going on without it
  // The rest of what a player does now and then, so a run crosses every path of the game. Each is
  // done the first time it comes up, later by its share (0: never); the rating window's second
  // opening is always rated. Kept rare, so a run spends its time playing.
  float shopShare = 1.0f / 3.0f;  // later stays on the main screen, not straight after one, that visit the shop
  float moneyTapShare = 0.1f;     // shop visits that start with a tap on the money counter
  float freeMoneyShare = 0.2f;    // visits to the money page that take the free coins for an advert
  float advertSkinShare = 0.3f;   // visits to the advert page that watch an advert toward a skin
  float promoShare = 0.05f;       // stays on the main screen that tap the promotion panel
  float settingsShare = 0.05f;    // stays on the main screen that open the settings (rate, more games)
  float closeRatingShare = 0.35f;  // rating windows closed unrated
};

}  // namespace autoplay
