// The scene's analytics components: the static AddLog, the button and on-awake senders, the
// service's duplicate rule and the typed parameters.
#include "core/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/analitycs_event.h"
#include "platform/analytics.h"
#include "platform/analytics_eventer.h"
#include "platform/analytics_on_click_send_event.h"
#include "platform/event_on_awake.h"
#include "platform/game_analytics_fixture.h"

namespace {

// Puts the analytics service and its senders into a small scene, sends events through them and
// reads back what reached the log, the analytics.jsonl file and the SDK's call counters. Events go
// from the static AddLog or a sender component to the service in the scene and are dropped when
// there is none, so most tests add the service first. The on-awake tests step a frame before they
// look, while AddLog and the button's LogEvent can be checked at once. A one-shot event also
// leaves a marker in the save store, which outlives a restart of the app. The last two tests need
// no scene and check the event object alone.
class AnalyticsComponents : public GameAnalyticsFixture {
 protected:
  // `_debug` decides whether events are echoed to the log; the file is written either way. The
  // scene owns the service, and a duplicate is destroyed in the next step, so the returned pointer
  // may not last.
  Nook::Analytics* AddService(bool _debug, bool _dontDestroy = false) {
    eng::BuildScope scope;
    auto* service = eng::GameObject::Create("Analytics")->AddComponent<Nook::Analytics>();
    service->isDebug = _debug;
    service->dntDestroyOnLoad = _dontDestroy;
    return service;
  }
  // The fields are filled in while the build scope is open, before the sender acts on them. The
  // event name is also the key of the one-shot marker in the save store.
  platform::EventOnAwake* AddOnAwake(bool _oneshot) {
    eng::BuildScope scope;
    auto* sender = eng::GameObject::Create("FirstLaunch")->AddComponent<platform::EventOnAwake>();
    sender->eventName = "FirstLaunch";
    sender->parameters = {{"Source", "scene"}};
    sender->oneshotEvent = _oneshot;
    return sender;
  }
};

TEST_F(AnalyticsComponents, ARatingInDebugModeWritesTheEventAndItsParameterToTheLog) {
  AddService(true);
  eng::LogCapture log;
  platform::AnalyticsEventer::AddLog("RateAndroid", {{"CountStars", "4"}});
  ASSERT_EQ(log.Lines().size(), 1u);
  // The event and its parameter make one log entry with a line break inside, which is why the
  // count above is 1.
  EXPECT_EQ(log.Lines()[0].text, "EventName = RateAndroid\nName = CountStars    ,    Value = 4");
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("event": "RateAndroid", "parameters": [{"name": "CountStars", "value": "4"}])"),
            std::string::npos);
}

TEST_F(AnalyticsComponents, WithoutDebugNothingIsLogged) {
  AddService(false);
  eng::LogCapture log;
  platform::AnalyticsEventer::AddLog("Strike", {{"Index", "7"}});
  EXPECT_TRUE(log.Lines().empty());
  // The event is still recorded, so the debug switch silences the log and nothing else.
  EXPECT_EQ(Lines("analytics.jsonl").size(), 1u);
}

TEST_F(AnalyticsComponents, AnEventWithoutParametersUsesTheNameOnlyCall) {
  AddService(false);
  platform::AnalyticsEventer::AddLog("SecondChance", {});
  sdk::analytics::State state = sdk::analytics::CurrentState();
  // An empty parameter list must take the SDK's other call, not the parameter call with nothing in
  // it.
  EXPECT_EQ(state.nameOnlyCalls, 1);
  EXPECT_EQ(state.parameterCalls, 0);
}

TEST_F(AnalyticsComponents, WithoutAServiceEventsAreDroppedSilently) {
  eng::LogCapture log;
  platform::AnalyticsEventer::AddLog("Strike", {{"Index", "7"}});
  platform::AnalyticsEventer::AddLog("Strike", {{"Index", "8"}});
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Lines("analytics.jsonl").empty());
}

TEST_F(AnalyticsComponents, TheServiceOfAReloadedSceneGivesWayToTheFirst) {
  Nook::Analytics* first = AddService(false, true);
  Nook::Analytics* second = AddService(false, true);
  // A tracked reference, because the object is destroyed during the step below and a plain pointer
  // to it could not be compared with null.
  eng::Ref<eng::GameObject> secondObject(second->gameObject);
  Step();
  EXPECT_EQ(Nook::Analytics::Instance(), first);
  EXPECT_EQ(secondObject, nullptr);
}

TEST_F(AnalyticsComponents, AButtonSenderSendsItsSceneEvent) {
  AddService(false);
  eng::BuildScope scope;
  auto* sender = eng::GameObject::Create("Button")->AddComponent<platform::Analytics_OnClickSendEvent>();
  sender->eventName = "OpenShop";
  sender->parameters = {{"From", "menu"}, {"Page", "2"}};
  // Called directly, as a button would, with no frame stepped. The record must keep the parameters
  // in the order they were given.
  sender->LogEvent();
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("event": "OpenShop", "parameters": [{"name": "From", "value": "menu"}, )"
                          R"({"name": "Page", "value": "2"}])"),
            std::string::npos);
}

TEST_F(AnalyticsComponents, AOneShotSceneEventIsSentOnceAcrossRestarts) {
  // The first pass uses the app the fixture started and the later two restart it. The file and the
  // store carry over, so a count that stays at 1 means the event was neither lost nor sent again.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    if (run > 0) StartApp();
    {
      eng::BuildScope scope;
      auto* save = eng::GameObject::Create("Save")->AddComponent<Lumo::Save::SaveManager>();
      save->nameProject = "Ricochet";
    }
    // Added before the sender, since an event without a service is dropped.
    AddService(false);
    AddOnAwake(true);
    Step();
    EXPECT_EQ(Lines("analytics.jsonl").size(), 1u);
    // The marker is the bare name in the store, outside the project prefix.
    EXPECT_EQ(Lumo::Save::SaveManager::RawStore().GetInt("FirstLaunch", 0), 1);
    EXPECT_FALSE(Lumo::Save::SaveManager::HasKey("FirstLaunch"));
  }
}

// With the one-shot flag off the component does not send on every start; it stays silent and
// leaves no marker either.
TEST_F(AnalyticsComponents, AnOnAwakeSenderThatIsNotOneShotSendsNothing) {
  AddService(false);
  AddOnAwake(false);
  Step();
  EXPECT_TRUE(Lines("analytics.jsonl").empty());
  EXPECT_FALSE(Lumo::Save::SaveManager::RawStore().HasKey("FirstLaunch"));
}

TEST(AnalitycsEvent, SdkParameterListsSkipOrKeepEmptyEntriesAsAsked) {
  using P = sdk::analytics::Parameter;
  // The middle entry is empty. The constructor drops it and leaves two parameters, while
  // AddParameter keeps all three places, so code that reads GetParameters() must check an entry
  // before using it.
  const std::vector<Nook::AnalitycsEvent::SdkParameter> withGap = {P("A", "1"), std::nullopt, P("B", "2")};
  Nook::AnalitycsEvent made("E", withGap);
  EXPECT_EQ(made.GetParameters(), (std::vector<Nook::AnalitycsEvent::SdkParameter>{P("A", "1"), P("B", "2")}));
  Nook::AnalitycsEvent added("E");
  added.AddParameter(withGap);
  EXPECT_EQ(added.GetParameters(), withGap);
}

TEST(AnalitycsEvent, TypedParametersParseOrReportTheFailureToTheCaller) {
  using T = Nook::ParameterValueType;
  using V = sdk::analytics::Parameter::Value;
  struct Case {
    T type;
    std::string text;
    std::optional<V> expected;  // nothing: the event is refused
  };
  // A LONG must be a whole number that fits 64 bits: 7.5 is refused, not cut to 7, and the twenty
  // nines exceed the limit of about 9.2e18. A DOUBLE takes a decimal point or an exponent but no
  // comma. A type outside the enum falls back to plain text.
  const std::vector<Case> cases = {
      {T::LONG, "7", V(int64_t{7})},
      {T::LONG, "-9000000000", V(int64_t{-9000000000})},
      {T::LONG, "7.5", std::nullopt},
      {T::LONG, "", std::nullopt},
      {T::LONG, "99999999999999999999", std::nullopt},
      {T::DOUBLE, "3.25", V(3.25)},
      {T::DOUBLE, "1e3", V(1000.0)},
      {T::DOUBLE, "3,25", std::nullopt},
      {T::DOUBLE, "abc", std::nullopt},
      {T::STRING, "anything at all", V(std::string("anything at all"))},
      {static_cast<T>(9), "12", V(std::string("12"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    eng::LogCapture log;
    std::string error;
    auto event = Nook::AnalitycsEvent::FromTyped("E", {{c.type, "P", c.text}}, &error);
    // Stops the case on a mismatch, so the expected value read below is there whenever an event
    // was made.
    ASSERT_EQ(event.has_value(), c.expected.has_value());
    if (event) {
      ASSERT_EQ(event->GetParameters().size(), 1u);
      EXPECT_EQ(event->GetParameters()[0]->GetValue(), *c.expected);
      EXPECT_TRUE(error.empty());
    } else {
      // A refusal is reported twice, to the caller through the error text and to the log, and both
      // name the parameter.
      EXPECT_NE(error.find("parameter P"), std::string::npos);
      EXPECT_TRUE(log.Contains("ANALYTICS: event E: parameter P"));
    }
  }
}

}  // namespace
