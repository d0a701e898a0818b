// The level flow: verdicts, the delayed recount, second chances, the screens reached, the stored
// progress and the shot events.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "flow_fixture.h"

namespace {
using Lumo::Save::SaveManager;

enum class Screen { GAME, LOSE, WIN };

struct VerdictCase {
  const char* name;
  int attempts;          // per sublevel
  std::vector<int> shots;  // skittles knocked by each shot (-1: all left standing)
  const char* notification;  // announced for the last shot
  std::vector<std::string> events;
  Screen screen;         // after the last verdict
  int sublevel;
  int currentAttempts;
  int strikes;
};

class Verdicts : public FlowFixture, public ::testing::WithParamInterface<VerdictCase> {};

// Reports name the case instead of dumping its bytes.
void PrintTo(const VerdictCase& _c, std::ostream* _os) { *_os << _c.name; }

TEST_P(Verdicts, AnnounceTheShotAndMoveOn) {
  const VerdictCase& c = GetParam();
  Build(c.attempts);
  Boot();
  for (int knocked : c.shots) Shot(knocked);

  EXPECT_EQ(Notification(), Text(c.notification));
  EXPECT_EQ(Events(), c.events);
  eng::GameObject* expected = c.screen == Screen::GAME   ? gameScreen->gameObject
                              : c.screen == Screen::LOSE ? loseScreen->gameObject
                                                         : winScreen->gameObject;
  EXPECT_EQ(Current(), expected);
  EXPECT_EQ(flow->CurrentSublevel(), c.sublevel);
  EXPECT_EQ(flow->CurrentAttempts(), c.currentAttempts);
  EXPECT_EQ(flow->CountStrikes(), c.strikes);
  // Whatever the verdict, no fallen skittle is left in the arena's list.
  for (auto& s : spawner->CurrentSkittles()) EXPECT_FALSE(s->IsActivate());
}

INSTANTIATE_TEST_SUITE_P(
    LevelFlow, Verdicts,
    ::testing::Values(
        VerdictCase{"Strike", 2, {-1}, "Strike!", {"Strike Index=0"}, Screen::GAME, 1, 0, 1},
        VerdictCase{"NothingHitTwoAttempts", 2, {0}, "Don`t give up!", {}, Screen::GAME, 0, 1, 0},
        VerdictCase{"NothingHitOneAttempt", 1, {0}, "Don`t give up!", {}, Screen::LOSE, 0, 1, 0},
        VerdictCase{"ClearedLater", 2, {1, -1}, "Excellent!", {"NormalWin Index=0"}, Screen::GAME, 1, 0, 0},
        VerdictCase{"PartialHit", 2, {1}, "Good hit!", {}, Screen::GAME, 0, 1, 0},
        VerdictCase{"Failed", 2, {1, 0}, "Fail", {"Lose Index=0"}, Screen::LOSE, 0, 2, 0}),
    [](const ::testing::TestParamInfo<VerdictCase>& _i) { return std::string(_i.param.name); });

class LevelFlow : public FlowFixture {};

TEST_F(LevelFlow, TheVerdictCountsAgainAfterTheDelay) {
  struct Case {
    const char* name;
    std::vector<int> before;  // earlier shots
    const char* announced;
    int sublevel, strikes;
  };
  const Case cases[] = {
      // The last skittle falls during the delay of a first shot: a strike, without its notification.
      {"good hit becomes a strike", {}, "Good hit!", 1, 1},
      // The remaining ones fall during the delay of the last shot: cleared, not lost.
      {"fail becomes a clear", {1}, "Fail", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartApp();
    Build();
    Boot();
    for (int k : c.before) Shot(k);
    Touch();
    Knock(1);
    flow->FinishAttempt();
    EXPECT_EQ(Notification(), Text(c.announced));
    StepSeconds(0.5f);
    Knock(-1);
    StepSeconds(0.6f);
    EXPECT_EQ(flow->CurrentSublevel(), c.sublevel);
    EXPECT_EQ(flow->CountStrikes(), c.strikes);
    EXPECT_EQ(Current(), gameScreen->gameObject);
  }
}

TEST_F(LevelFlow, TheBackButtonDuringTheDelayCancelsTheVerdict) {
  Build();
  Boot();
  Touch();
  Knock(-1);
  flow->FinishAttempt();
  StepSeconds(0.5f);
  gameScreen->ButtonBack();
  EXPECT_EQ(Current(), mainScreen);
  EXPECT_EQ(eng::Time::timeScale, 0.0f) << "leaving a level brings an interstitial, which stops the game";
  CloseInterstitial();
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  StepSeconds(2.0f);
  EXPECT_EQ(Current(), mainScreen);
  EXPECT_EQ(flow->CurrentSublevel(), 0);
  EXPECT_EQ(flow->CountStrikes(), 0);
  EXPECT_TRUE(flow->IsWaitInput()) << "input reopens once the camera is at the rebuilt level";
  EXPECT_EQ(Events(), (std::vector<std::string>{"Strike Index=0", "BackToMenu"}));
}

TEST_F(LevelFlow, SecondChanceIsGivenOncePerLevel) {
  Build();
  Boot();
  Shot(1);
  Shot(0);
  ASSERT_EQ(Current(), loseScreen->gameObject);
  EXPECT_TRUE(loseScreen->buttonSecondChance->gameObject->ActiveSelf());

  loseScreen->ButtonSecondChance();
  EXPECT_EQ(Current(), loseScreen->gameObject) << "the extra attempt waits for the advert's reward";
  WatchRewardedAdvert();
  EXPECT_EQ(Current(), gameScreen->gameObject);
  EXPECT_EQ(flow->CurrentAttempts(), 1);
  EXPECT_TRUE(flow->IsWaitInput());
  flow->SecondChance();  // a repeated reward must not give a third shot
  EXPECT_EQ(flow->CurrentAttempts(), 1);

  Shot(0);
  ASSERT_EQ(Current(), loseScreen->gameObject);
  EXPECT_FALSE(loseScreen->buttonSecondChance->gameObject->ActiveSelf());

  loseScreen->ButtonRestart();
  StepSeconds(1.1f);
  EXPECT_EQ(Current(), gameScreen->gameObject);
  EXPECT_FALSE(flow->IsSecondChance());
  EXPECT_EQ(flow->CurrentAttempts(), 0);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(events.back(), "Lose Index=0");
  EXPECT_EQ(std::count(events.begin(), events.end(), "SecondChance"), 1);
}

TEST_F(LevelFlow, WithOneAttemptTheGivenBackShotCountsAsAStrike) {
  Build(1);
  Boot();
  Shot(1);
  ASSERT_EQ(Current(), loseScreen->gameObject);
  loseScreen->ButtonSecondChance();
  WatchRewardedAdvert();
  Shot(-1);
  EXPECT_EQ(Notification(), Text("Strike!"));
  EXPECT_EQ(flow->CountStrikes(), 1);
  EXPECT_EQ(flow->CurrentSublevel(), 1);
}

TEST_F(LevelFlow, AWholeLevelWonReachesTheWinScreenAndTheNextLevel) {
  Build();
  Boot();
  Shot(-1);
  Shot(1);
  Shot(-1);
  Shot(-1);
  ASSERT_EQ(Current(), winScreen->gameObject);
  EXPECT_EQ(flow->CurrentLevel(), 1);
  EXPECT_EQ(SaveManager::GetKey("Level", 0), 1);
  EXPECT_EQ(winScreen->RewardMoney(), 100 + 2 * 10);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Strike Index=0", "NormalWin Index=1", "Strike Index=2"}));

  winScreen->ButtonContinue();
  winScreen->ButtonContinue();  // a second press builds nothing more
  StepSeconds(3.0f);  // the reward flies and counts down first
  EXPECT_EQ(Current(), mainScreen);
  EXPECT_FALSE(flow->IsWaitInput());
  StepSeconds(1.1f);
  EXPECT_TRUE(flow->IsWaitInput());
  EXPECT_EQ(flow->CurrentSublevel(), 0);
  EXPECT_EQ(SaveManager::GetKey("PreviousIndex1", -1), 3) << "level 1 starts with arena 3";
}

TEST_F(LevelFlow, ThreeKeysOpenTheChestInsteadOfTheWinScreen) {
  SaveManager::SetKey("CountKeys", 2);
  Build();
  Boot();
  Shot(-1);
  flow->AddKey();
  EXPECT_EQ(SaveManager::GetKey("CountKeys", 0), 3);
  EXPECT_EQ(SaveManager::GetKey("IndexLevelLastKey", -1), 0);
  EXPECT_FALSE(flow->IsChestDue()) << "the level of the keys is not won yet";
  Shot(-1);
  Shot(-1);
  ASSERT_EQ(Current(), chestScreen->gameObject);
  // The keys are spent only when the chest game ends: a game closed before comes back to it.
  EXPECT_EQ(SaveManager::GetKey("CountKeys", -1), 3);
  EXPECT_TRUE(flow->IsChestDue());
  chestScreen->ButtonContinue();
  EXPECT_EQ(Current(), winScreen->gameObject);
  EXPECT_EQ(SaveManager::GetKey("CountKeys", -1), 0);
  EXPECT_FALSE(flow->IsChestDue());
}

TEST_F(LevelFlow, ShotEventsCountSublevelsOverTheWholeGame) {
  SaveManager::SetKey("Level", 2);
  Build();
  Boot();
  Shot(-1);
  Shot(-1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Strike Index=6", "Strike Index=7"}));
}

TEST_F(LevelFlow, TheTutorialHandShowsOnlyOnTheFirstLevelWhileAShotIsAwaited) {
  Build();
  Boot();
  EXPECT_TRUE(hand->ActiveSelf());
  Touch();
  EXPECT_FALSE(hand->ActiveSelf()) << "hidden when the touch ends";
  Knock(-1);
  flow->FinishAttempt();
  StepSeconds(2.2f);
  EXPECT_TRUE(hand->ActiveSelf());

  flow->SetCurrentLevel(1);
  flow->SetIsWaitInput(true);
  EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(LevelFlow, BadStoredProgressStartsFromTheBeginning) {
  SaveManager::SetKey("Level", -4);
  SaveManager::SetKey("CountKeys", -1);
  Build();
  Boot();
  EXPECT_EQ(flow->CurrentLevel(), 0);
  EXPECT_EQ(flow->CurrentCountKeys(), 0);
  EXPECT_EQ(spawner->StartCountSkittlesOnLevel(), static_cast<int>(spawner->CurrentSkittles().size()));
  EXPECT_GT(spawner->StartCountSkittlesOnLevel(), 0);
  EXPECT_TRUE(log.Contains("LEVEL: stored Level -4"));
}

}  // namespace

namespace {

// Stored counters near the top of the int range: read into a range the flow can count with (a
// warning says so), and no arithmetic on them overflows (the sanitizer build aborts if one does).
TEST_F(LevelFlow, HugeStoredCountersAreReadIntoARangeTheFlowCanCount) {
  struct Case {
    int storedLevel;
    int storedKeys;
    int level;  // what the flow plays
    int keys;
    bool warned;
  };
  const int last = std::numeric_limits<int>::max() / 3 - 1;  // 3 sublevels per level
  for (Case c : {Case{715827883, 0, last, 0, true}, Case{std::numeric_limits<int>::max(), 0, last, 0, true},
                 Case{last, 2, last, 2, false}, Case{5, std::numeric_limits<int>::max(), 5, level::LevelManager::MAX_COUNT_KEYS, true}}) {
    SCOPED_TRACE(c.storedLevel);
    StartApp();
    SaveManager::SetKey("Level", c.storedLevel);
    SaveManager::SetKey("CountKeys", c.storedKeys);
    log.Clear();
    Build();
    Boot();
    EXPECT_EQ(flow->CurrentLevel(), c.level);
    EXPECT_EQ(flow->CurrentCountKeys(), c.keys);
    EXPECT_EQ(log.Contains("LEVEL: stored"), c.warned);
    EXPECT_GE(flow->LevelFileIndex(), 0);
    EXPECT_GE(SaveManager::GetKey("PreviousIndex1", -1), 0) << "a real arena, never a negative index";

    // A whole level won with a key on the way: the counters stay where they can be counted.
    Shot(-1);
    flow->AddKey();
    Shot(-1);
    Shot(-1);
    EXPECT_GE(SaveManager::GetKey("Level", -1), c.level);
    EXPECT_LE(SaveManager::GetKey("Level", -1), last);
    EXPECT_GE(SaveManager::GetKey("CountKeys", -1), 0);
    EXPECT_LE(SaveManager::GetKey("CountKeys", -1), level::LevelManager::MAX_COUNT_KEYS);
    for (const std::string& e : Events()) EXPECT_EQ(e.find('-'), std::string::npos) << e;
  }
}

}  // namespace
