// The ads facade and the mediation back-end over the desktop test network: readiness, the
// interstitial cooldown, when rewarded adverts pay, time and sound around interstitials, retries
// and the banner.
#include <vector>

#include "ads_fixture.h"
#include "engine/core/log.h"

namespace adstest {
namespace {

// Drives the facade's static calls against a scripted advert network, steps the world frame by
// frame, and reads the outcome from the network's on-screen state, the game clock, the sound
// volume and the log. A test sets the network's behaviour through its settings, boots the facade
// and back-end on one object, makes a request, then steps until the advert can close or a load has
// had time to finish. The facade's statics and the network's settings outlive the game object, so
// tests that loop over cases reset both and destroy the old object before building again.
TEST_F(AdsTest, RegistersOnceTheSdkIsReady) {
  int inits = 0;
  platform::AdsManager::OnAdsInitEvent.Subscribe([&] { ++inits; });
  // Built by hand because Boot() does not return until start-up is over, while this test needs
  // logging on from the first frame and has to look while the SDK is still starting.
  mediation::Configure({});
  {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Ads");
    facade = go->AddComponent<platform::AdsManager>();
    facade->useLogging = true;
    facade->SetKeys("00000000000000b1", "00000000000000a1", "00000000000000c1", "");
    backEnd = go->AddComponent<platform::MediationManager>();
  }
  // Opened before the first step, so that it catches what start-up writes.
  eng::LogCapture log;
  Step(2);
  EXPECT_FALSE(platform::AdsManager::IsInit()) << "the SDK takes a moment to start";
  // 0.3 s is 18 frames, which with the two above makes 20, or a third of a second.
  StepSeconds(0.3f);
  EXPECT_TRUE(platform::AdsManager::IsInit());
  EXPECT_EQ(platform::AdsManager::AdsScript(), backEnd);
  // The counter was subscribed before the components existed, so a second registration would show
  // here as 2.
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(log.Contains("ADS: AdsManager initialized!"));
  EXPECT_TRUE(log.Contains("ADS: Mediation SDK Initialized"));
  StepSeconds(1.0f);
  EXPECT_TRUE(log.Contains("ADS: Interstitial loaded"));
  EXPECT_TRUE(log.Contains("ADS: Rewarded ad loaded"));
  EXPECT_TRUE(log.Contains("ADS: Banner ad loaded! 00000000000000b1")) << "the facade's unit id is used";
  EXPECT_TRUE(platform::AdsManager::IsRewardedAvailable());
  EXPECT_TRUE(log.Contains("ADS: AdsManager IsRewardedAvailable: True"));
}

// The same start-up and interstitial, logged or not: only the switch decides, and the advert
// shows and closes either way.
TEST_F(AdsTest, NothingIsLoggedWithLoggingOff) {
  for (bool logging : {true, false}) {
    SCOPED_TRACE(logging ? "logging on" : "logging off");
    mediation::Reset();
    platform::AdsManager::ResetStatics();
    // Null on the first pass. On the second it is the first pass's facade, which must go before
    // another is built beside it.
    if (facade) eng::Destroy(facade->gameObject);
    Step();
    // A new capture for each pass, opened after the old objects are gone: a line left over from
    // the logged pass would break the count of zero.
    eng::LogCapture log;
    mediation::Configure({});
    {
      eng::BuildScope scope;
      eng::GameObject* go = eng::GameObject::Create("Ads");
      facade = go->AddComponent<platform::AdsManager>();
      facade->useLogging = logging;
      facade->SetKeys("00000000000000b1", "00000000000000a1", "00000000000000c1", "");
      backEnd = go->AddComponent<platform::MediationManager>();
    }
    StepSeconds(1.3f);
    ASSERT_TRUE(platform::AdsManager::IsInit());
    platform::AdsManager::ShowInterstitial(false);
    Step();
    EXPECT_EQ(OnScreen(), mediation::AdKind::INTERSTITIAL);
    CloseWhenAllowed();
    EXPECT_EQ(OnScreen(), mediation::AdKind::NONE);
    int lines = 0;
    // Adds one for each line tagged ADS, so lines from the rest of the engine do not matter.
    for (const eng::LogLine& l : log.Lines()) lines += l.tag == "ADS";
    if (logging) {
      EXPECT_TRUE(log.Contains("ADS: AdsManager initialized!"));
      EXPECT_TRUE(log.Contains("ADS: Interstitial loaded"));
      EXPECT_GT(lines, 4);
    } else {
      EXPECT_EQ(lines, 0);
      // Repeats the count line by line so that a failure prints the text of the offending line.
      for (const eng::LogLine& l : log.Lines()) EXPECT_NE(l.tag, "ADS") << l.text;
    }
  }
}

// Requests at given moments of game time, each closed as soon as it may be; whether each showed.
TEST_F(AdsTest, InterstitialCooldownOnGameTime) {
  struct Request {
    double atGameSeconds;  // since the first request
    bool instant;
    bool shows;
    bool coolingAfter;  // CanShowInterstitial() is false right after it
  };
  struct Case {
    const char* name;
    std::vector<Request> requests;
  };
  // In the second case the ordinary request at 0 starts the cooldown. The instant one at 20 passes
  // through it, 40 is still refused and 61 shows, so the cooldown ends between those two moments,
  // counted from 0 and not from 20. In the third case the ordinary request at 5 shows because the
  // instant one at 0 started nothing.
  const Case cases[] = {
      {"two requests 10 s apart, then one after the cooldown",
       {{0, false, true, true}, {10, false, false, true}, {61, false, true, true}}},
      {"an instant request during the cooldown shows and leaves the cooldown as it was",
       {{0, false, true, true}, {20, true, true, true}, {40, false, false, true}, {61, false, true, true}}},
      {"instant requests never start the cooldown", {{0, true, true, false}, {5, false, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mediation::Reset();
    platform::AdsManager::ResetStatics();
    eng::Time::Reset();
    if (facade) eng::Destroy(facade->gameObject);
    Step();
    Boot();
    // Taken after Boot(), which has already moved the clock on, so the times in the table count
    // from here.
    const double start = eng::Time::time;
    for (const Request& r : c.requests) {
      // Aims at a fixed moment, not a gap after the previous request. Closing the first advert and
      // waiting for a load uses up about 1 s of game time, so the request at 10 waits only about 9
      // s more.
      StepGameSeconds(start + r.atGameSeconds - eng::Time::time);
      platform::AdsManager::ShowInterstitial(r.instant);
      // No frame runs between the request and these checks: both the advert and the cooldown must
      // be in place when the call returns.
      EXPECT_EQ(OnScreen() == mediation::AdKind::INTERSTITIAL, r.shows) << "at " << r.atGameSeconds;
      EXPECT_EQ(!platform::AdsManager::CanShowInterstitial(), r.coolingAfter) << "at " << r.atGameSeconds;
      if (r.shows) {
        const double before = eng::Time::time;
        CloseWhenAllowed();
        // The wait for the close button is real time with the game clock stopped. The two frames
        // allowed are those CloseWhenAllowed() steps after closing, when the clock may run again.
        EXPECT_NEAR(eng::Time::time, before, 2 * DT) << "the game clock stood still under the advert";
        StepSeconds(1.0f);  // the next one loads
      }
    }
  }
}

TEST_F(AdsTest, AnInterstitialPausesTimeAndSoundUntilItIsClosed) {
  Boot();
  platform::AdsManager::ShowInterstitial(false);
  ASSERT_EQ(OnScreen(), mediation::AdKind::INTERSTITIAL);
  EXPECT_EQ(eng::Time::timeScale, 0.0f);
  EXPECT_EQ(eng::AudioListener::GetVolume(), 0.0f);
  // The clock is stopped here, so the wait has to be counted in frames; StepGameSeconds() would
  // run to its limit of 7200 frames.
  StepSeconds(1.0f);
  mediation::CloseFullScreen();
  Step(2);
  EXPECT_EQ(OnScreen(), mediation::AdKind::INTERSTITIAL) << "the close button sleeps for 2 s";
  // Waits out the rest of the button's sleep, for at most 600 frames (10 s), and then closes.
  CloseWhenAllowed();
  EXPECT_EQ(OnScreen(), mediation::AdKind::NONE);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  EXPECT_EQ(eng::AudioListener::GetVolume(), 1.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(mediation::Interstitial::IsReady(backEnd->InterstitialAdUnitId)) << "the next one loaded";
}

TEST_F(AdsTest, AFailedDisplayRestoresTimeAndSoundAndLoadsAgain) {
  mediation::NetworkSettings s;
  s.failDisplay = 1.0;
  Boot(s);
  eng::Time::timeScale = 0.5f;  // whatever it was, 1 comes back
  platform::AdsManager::ShowInterstitial(true);
  EXPECT_EQ(OnScreen(), mediation::AdKind::NONE);
  // With the default delivery the failure may arrive in a later frame, so time and sound are
  // checked after two steps.
  Step(2);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  EXPECT_EQ(eng::AudioListener::GetVolume(), 1.0f);
  EXPECT_FALSE(mediation::Interstitial::IsReady(backEnd->InterstitialAdUnitId));
  // 36 frames, a little more than the 0.5 s a load takes; two frames after the failure the new
  // advert was not ready yet.
  StepSeconds(0.6f);
  EXPECT_TRUE(mediation::Interstitial::IsReady(backEnd->InterstitialAdUnitId)) << "loaded again at once";
}

// Some SDKs report a failed display from inside the show call: the game must not stay stopped.
TEST_F(AdsTest, AFailureReportedDuringTheShowStillRestoresTimeAndSound) {
  mediation::NetworkSettings s;
  s.failDisplay = 1.0;
  s.deliverAtOnce = true;
  Boot(s);
  // The checks follow without a step. The failure arrives while the show call is still running, so
  // if the pause were applied after that call it would undo the restore and leave the game
  // stopped.
  platform::AdsManager::ShowInterstitial(false);
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
  EXPECT_EQ(eng::AudioListener::GetVolume(), 1.0f);
}

TEST_F(AdsTest, RequestsBeforeTheSdkIsReadyAreDropped) {
  int paid = 0;
  mediation::Configure({});
  {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Ads");
    facade = go->AddComponent<platform::AdsManager>();
    backEnd = go->AddComponent<platform::MediationManager>();
  }
  // No frame has run yet, so the back-end has not registered and there is nothing to pass the
  // request to.
  platform::AdsManager::ShowRewarded([&] { ++paid; });
  platform::AdsManager::ShowInterstitial(false);
  EXPECT_TRUE(platform::AdsManager::CanShowInterstitial()) << "a dropped request starts no cooldown";
  StepSeconds(2.0f);
  ASSERT_TRUE(platform::AdsManager::IsRewardedAvailable());
  EXPECT_EQ(OnScreen(), mediation::AdKind::NONE) << "the early request is not replayed";
  // A separate counter, so that a late payment to the early callback cannot be mistaken for this
  // one.
  int later = 0;
  platform::AdsManager::ShowRewarded([&] { ++later; });
  StepSeconds(5.5f);
  CloseWhenAllowed();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(later, 1);
}

// When a rewarded advert pays: the order of its reward and hidden events, closing early, and the
// facade's one-shot callback.
TEST_F(AdsTest, RewardedAdvertsPayOnlyARewardBeforeHidden) {
  struct Case {
    const char* name;
    mediation::RewardTiming timing;
    float watchSeconds;  // then closed
    bool oneShotForm;    // ShowRewarded() with OnRewardedVideoShown
    int paid;
  };
  // Watching for 5.5 s is long enough to earn the reward and 2 s is not. A reward that arrives
  // after the hidden event is lost even though the advert was watched to the end, so the back-end
  // must settle payment when the advert hides.
  const Case cases[] = {
      {"reward, then hidden", mediation::RewardTiming::END, 5.5f, false, 1},
      {"hidden, then reward", mediation::RewardTiming::AFTER_HIDDEN, 5.5f, false, 0},
      {"closed early", mediation::RewardTiming::END, 2.0f, false, 0},
      {"never rewarded", mediation::RewardTiming::NEVER, 5.5f, false, 0},
      {"one-shot form watched to the end pays once", mediation::RewardTiming::END, 5.5f, true, 1},
      {"one-shot form closed early pays nothing", mediation::RewardTiming::END, 1.0f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mediation::Reset();
    platform::AdsManager::ResetStatics();
    if (facade) eng::Destroy(facade->gameObject);
    Step();
    mediation::NetworkSettings s;
    s.reward = c.timing;
    Boot(s);
    int paid = 0;
    int completions = 0;
    // Subscribed anew for each case, because Boot() has just made a new back-end.
    backEnd->OnRewardedAdComplete.Subscribe([&] { ++completions; });
    if (c.oneShotForm) {
      platform::AdsManager::OnRewardedVideoShown = [&] { ++paid; };
      platform::AdsManager::ShowRewarded();
    } else {
      platform::AdsManager::ShowRewarded([&] { ++paid; });
    }
    ASSERT_EQ(OnScreen(), mediation::AdKind::REWARDED);
    EXPECT_EQ(eng::Time::timeScale, 1.0f) << "rewarded adverts leave time alone";
    StepSeconds(c.watchSeconds);
    CloseWhenAllowed();
    // Gives a reward sent after hiding time to arrive, so that a wrong payment would be seen
    // below.
    Step(3);
    EXPECT_EQ(paid, c.paid);
    // Completion is reported in the unpaid cases too, so it says that the advert is over and not
    // that it paid.
    EXPECT_GE(completions, 1);
    // Both callbacks must be empty after an unpaid advert as well. One left behind would be paid
    // by the next advert, and here it would also refer to a counter that ends with this pass.
    EXPECT_FALSE(platform::AdsManager::OnRewardedVideoShown) << "the one-shot callback is retired";
    EXPECT_FALSE(backEnd->currentRewardCallback);
    StepSeconds(0.6f);
    EXPECT_TRUE(platform::AdsManager::IsRewardedAvailable()) << "the next one loaded";
  }
}

TEST_F(AdsTest, ARewardedRequestWhileOneIsShowingKeepsTheFirstCallback) {
  Boot();
  int first = 0, second = 0;
  platform::AdsManager::ShowRewarded([&] { ++first; });
  platform::AdsManager::ShowRewarded([&] { ++second; });  // a second tap on the button
  // Long enough to earn the reward, so the zero for the second callback means its request was
  // dropped and not that the advert failed to pay.
  StepSeconds(5.5f);
  CloseWhenAllowed();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdsTest, FailedLoadsAreRetriedEveryThreeSecondsForEver) {
  mediation::NetworkSettings s;
  s.fill = 0.0;
  Boot(s);
  eng::LogCapture log;
  // Set on the back-end as well because start-up is over; the tests that set only the facade's
  // switch do so before the first frame.
  facade->useLogging = backEnd->useLogging = true;
  StepGameSeconds(7.2);  // after the failure during boot: a load of 0.5 s every 3.5 s
  // Two periods of 3.5 s make 7.0 s, inside the 7.2 s stepped, and a third would need 10.5 s. Only
  // interstitial failures are counted, since the other formats fail under the same settings.
  int failures = 0;
  for (const eng::LogLine& l : log.Lines())
    if (l.text.find("Interstitial failed to load with error code: 204") != std::string::npos) ++failures;
  EXPECT_EQ(failures, 2);
  s.fill = 1.0;
  mediation::Configure(s);
  // Just over one period, so the next retry starts and finishes with adverts available again,
  // without any new request from the game.
  StepGameSeconds(3.6);
  EXPECT_TRUE(mediation::Interstitial::IsReady(backEnd->InterstitialAdUnitId));
  EXPECT_TRUE(platform::AdsManager::IsRewardedAvailable());
}

TEST_F(AdsTest, TheBannerShowsOnLoadAndHidesAfterAFailedOne) {
  mediation::NetworkSettings s;
  s.bannerRefresh = 1.0;
  Boot(s);
  EXPECT_TRUE(mediation::BannerView().visible);
  EXPECT_TRUE(backEnd->isBannerShowing);
  EXPECT_EQ(mediation::BannerView().background, eng::Color::Black());
  EXPECT_EQ(mediation::BannerView().position, mediation::BannerPosition::BOTTOM_CENTER);
  s.fill = 0.0;
  mediation::Configure(s);
  // Room for the 1 s refresh and the 0.5 s load after it. The network's view and the back-end's
  // own flag must change together.
  StepSeconds(1.6f);
  EXPECT_FALSE(mediation::BannerView().visible);
  EXPECT_FALSE(backEnd->isBannerShowing);
  s.fill = 1.0;
  mediation::Configure(s);
  StepSeconds(1.6f);
  EXPECT_TRUE(mediation::BannerView().visible) << "the next successful load shows it again";
}

TEST_F(AdsTest, SwitchedOffNothingEverHappens) {
  mediation::NetworkSettings s;
  s.enabled = false;
  Boot(s);
  int paid = 0;
  platform::AdsManager::ShowRewarded([&] { ++paid; });
  // Even an instant request, which passes the cooldown, shows nothing here.
  platform::AdsManager::ShowInterstitial(true);
  StepSeconds(10.0f);
  EXPECT_FALSE(platform::AdsManager::IsInit());
  EXPECT_FALSE(platform::AdsManager::IsRewardedAvailable());
  EXPECT_EQ(OnScreen(), mediation::AdKind::NONE);
  EXPECT_FALSE(mediation::BannerView().visible);
  EXPECT_EQ(paid, 0);
  // A pause made for an advert that never appears would have no closing event to lift it.
  EXPECT_EQ(eng::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

// A reloaded scene brings a new facade and back-end: the cooldown's timed call died with the old
// facade, so the new one starts ready, and the back-end registers again.
TEST_F(AdsTest, ANewFacadeStartsWithTheCooldownReadyAndTheBackEndRegistersAgain) {
  Boot();
  platform::AdsManager::ShowInterstitial(false);
  CloseWhenAllowed();
  // Makes sure a cooldown really is running, or the check on the new facade would prove nothing.
  ASSERT_FALSE(platform::AdsManager::CanShowInterstitial());
  // The statics are deliberately not reset here: the old registration and cooldown must go with
  // the old objects.
  eng::Destroy(facade->gameObject);
  Step();
  {
    eng::BuildScope scope;
    eng::GameObject* go = eng::GameObject::Create("Ads");
    facade = go->AddComponent<platform::AdsManager>();
    backEnd = go->AddComponent<platform::MediationManager>();
  }
  EXPECT_FALSE(platform::AdsManager::IsInit()) << "not before the new back-end registers";
  EXPECT_TRUE(platform::AdsManager::CanShowInterstitial());
  StepSeconds(1.0f);
  EXPECT_TRUE(platform::AdsManager::IsInit());
  EXPECT_EQ(platform::AdsManager::AdsScript(), backEnd);
  // An ordinary request, because an instant one would show even during a cooldown.
  platform::AdsManager::ShowInterstitial(false);
  EXPECT_EQ(OnScreen(), mediation::AdKind::INTERSTITIAL);
}

}  // namespace
}  // namespace adstest
