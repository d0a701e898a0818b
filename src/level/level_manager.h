#pragma once
// The level flow: which level and sublevel is played, the attempts of each sublevel, the verdict
// of every shot (strike, cleared, another attempt, lost), strikes and keys, and the moves between
// the main, game, win, chest and lose screens. Owns the stored "Level", "CountKeys" and
// "IndexLevelLastKey". A scene singleton: other parts reach it through Instance().
//
// Level-file index of a sublevel = CurrentLevel x countSublevels + CurrentSublevel: it names the
// arena asset and is the "Index" of the shot events.
#include <functional>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"

// The engine types of the fields below come complete, so the scene can wire them directly.
namespace eng {
struct Sprite;
}  // namespace eng
class PlayerInput;
class Spawner;
class WinScreen;
class SublevelsView;

class LevelManager : public Singleton<LevelManager> {
 public:
  using Callback = std::function<void()>;

  // Set in the scene.
  int countSublevels = 3;
  float levelTime = 3.0f;  // seconds of ball motion per shot (read by the ball)
  int numberOfAttempts = 2;
  int rewardMoneyForLevel = 100;
  int rewardMoneyForStrike = 10;
  eng::Ref<PlayerInput> playerInput;
  eng::Ref<Spawner> spawner;
  eng::Ref<eng::ParticleSystem> chackerBig;    // strike burst
  eng::Ref<eng::ParticleSystem> chackerSmall;  // cleared-later burst
  int countKeysForChest = 3;
  eng::Ref<eng::GameObject> tutorialHand;
  eng::Ref<eng::GameObject> gameScreen;  // carries a GameScreen
  eng::Ref<eng::GameObject> chestScreen;
  eng::Ref<WinScreen> winScreen;
  eng::Ref<eng::GameObject> loseScreen;
  eng::Ref<SublevelsView> sublevelsView;
  const eng::Sprite* iconHand = nullptr;  // "Excellent!" icon; owned by the sprite registry
  const eng::Sprite* iconStar = nullptr;  // "Strike!" icon

  int CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int _value) { currentLevel = _value; }
  int CurrentSublevel() const { return currentSublevel; }
  // Also marks the sublevels reached on the sublevels view.
  void SetCurrentSublevel(int _value);
  bool IsMoveBall() const { return isMoveBall; }
  void SetIsMoveBall(bool _value) { isMoveBall = _value; }
  bool IsWaitInput() const { return isWaitInput; }
  // Also shows the tutorial hand while a shot is awaited on the first level.
  void SetIsWaitInput(bool _value);
  bool IsSecondChance() const { return isSecondChance; }
  void SetIsSecondChance(bool _value) { isSecondChance = _value; }
  int CurrentAttempts() const { return currentAttempts; }
  int CountStrikes() const { return countStrikes; }
  int CurrentCountKeys() const { return currentCountKeys; }
  int LevelFileIndex() const { return currentLevel * countSublevels + currentSublevel; }
  // A verdict is waiting for its one-second delay.
  bool IsJudging() const { return finishSequence.IsActive(); }

  // A touch began on the play area: starts the level if the main screen is current.
  void StartLevel();
  // The ball's shot time ran out: announces the shot now, applies the verdict 1 s later.
  void FinishAttempt();
  void AddKey();
  // One more attempt, once per level (the lose screen, after a rewarded advert).
  void SecondChance();
  void RestartLevel();
  // The game screen's back button: abandons the level for the main screen.
  void CloseLevel();
  // The win screen is done: builds the next level and returns to the main screen.
  void NextLevel();
  // Builds the current sublevel; `_func` (may be empty) runs when the camera has arrived.
  void CreateLevel(bool _isRightSide, Callback _func, bool _isSound);
  void NextAttempt();
  void NextSublevel();
  void WinLevel();
  void LoseLevel();
  void NewLevel();
  void NewSublevel();

  void Awake() override;
  void Start() override;

 private:
  void Verdict();
  void Notify(const char* _key, const eng::Sprite* _icon);
  void ShowScreen(eng::GameObject* _screen, bool _showMoney = false);
  static void Event(const char* _name, int _index);

  int currentLevel = 0;
  int currentSublevel = 0;
  int currentAttempts = 0;
  int countStrikes = 0;
  int currentCountKeys = 0;
  bool isMoveBall = false;
  bool isWaitInput = true;
  bool isSecondChance = false;
  eng::SequenceHandle finishSequence;
};
