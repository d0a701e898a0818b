// What the desktop analytics SDK writes to analytics.jsonl and crash-reports.jsonl.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "sdk/analytics/analytics_fixture.h"
#include "sdk/analytics/crash_reports.h"

namespace {

using sdk::analytics::Parameter;

// When a test body starts, the app already runs on a fresh temporary directory, because the
// fixture's SetUp ends in StartApp. Lines reads from that same directory by file name.
class AnalyticsLog : public AnalyticsFixture {};

TEST_F(AnalyticsLog, WritesOneJsonLinePerEventInTheDocumentedFormat) {
  Step(30);  // half a second of real time
  sdk::analytics::RecordEvent("Strike", {Parameter("Index", "7")});
  sdk::analytics::RecordEvent("TapOnMoney");

  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // Compared as text, not parsed, so key order, spacing and the three decimals of the time are
  // pinned too. 30 steps of 1/60 s give the 0.500.
  EXPECT_EQ(lines[0], R"({"time": 0.500, "event": "Strike", "parameters": [{"name": "Index", "value": "7"}]})");
  EXPECT_EQ(lines[1], R"({"time": 0.500, "event": "TapOnMoney", "parameters": []})");
  sdk::analytics::State state = sdk::analytics::CurrentState();
  // The call with a parameter list and the call with a name only are counted apart; eventsWritten
  // counts both, 1 + 1 = 2.
  EXPECT_EQ(state.parameterCalls, 1);
  EXPECT_EQ(state.nameOnlyCalls, 1);
  EXPECT_EQ(state.eventsWritten, 2);
}

TEST_F(AnalyticsLog, ValuesOfEveryKindStayValidJson) {
  struct Case {
    Parameter parameter;
    nlohmann::json expected;
  };
  // Quotes, the newline and the backslash need escaping; the lone byte 0xFF is not valid UTF-8 and
  // comes back as U+FFFD, the bytes EF BF BD. -9000000000 does not fit in 32 bits, and JSON has no
  // infinity, so null is expected for it.
  const std::vector<Case> cases = {
      {Parameter("Name", "say \"hi\"\n\\"), "say \"hi\"\n\\"},
      {Parameter("Name", "Уровень"), "Уровень"},
      {Parameter("Name", std::string("bad \xff byte")), "bad \xEF\xBF\xBD byte"},
      {Parameter("Cost", int64_t{-9000000000}), -9000000000},
      {Parameter("Ratio", 2.5), 2.5},
      {Parameter("Ratio", std::numeric_limits<double>::infinity()), nullptr},
  };
  for (const Case& c : cases) sdk::analytics::RecordEvent("E", {c.parameter});
  auto lines = Lines("analytics.jsonl");
  // An ASSERT, because the loop below indexes lines by the size of cases; one event per case keeps
  // lines[i] paired with cases[i].
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    nlohmann::json line = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(line["parameters"][0]["name"], cases[i].parameter.Name());
    EXPECT_EQ(line["parameters"][0]["value"], cases[i].expected);
  }
}

TEST_F(AnalyticsLog, EmptyParameterEntriesAreSkippedWithAWarning) {
  eng::LogCapture log;
  sdk::analytics::RecordEvent("GetBallMoney", {Parameter("Page", "1"), std::nullopt, Parameter("Cost", "500")});
  auto lines = Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The text runs from bracket to bracket, so a null or an empty object left in the place of the
  // skipped entry would fail the match.
  EXPECT_NE(lines[0].find(R"([{"name": "Page", "value": "1"}, {"name": "Cost", "value": "500"}])"),
            std::string::npos);
  EXPECT_TRUE(log.Contains("ANALYTICS: event GetBallMoney: an empty parameter was skipped"));
}

TEST_F(AnalyticsLog, AnUnwritableDirectoryWarnsAndCarriesOn) {
  sdk::analytics::Settings settings;
  settings.directory = (dataDir / "missing" / "deeper").string();
  sdk::analytics::Configure(settings);
  eng::LogCapture log;
  sdk::analytics::RecordEvent("Key", {Parameter("Index", "0")});
  sdk::analytics::RecordCrashReport("test", "message");
  EXPECT_TRUE(log.Contains("ANALYTICS: cannot open"));
  // eventsWritten counts lines that reached the file, not calls to RecordEvent.
  EXPECT_EQ(sdk::analytics::CurrentState().eventsWritten, 0);
}

// A directory that cannot take the file says so once, not once per event.
TEST_F(AnalyticsLog, AFailingFileIsSaidOnceAndAgainWhenItWorks) {
  sdk::analytics::Settings settings;
  const std::filesystem::path later = dataDir / "later";
  settings.directory = later.string();
  sdk::analytics::Configure(settings);
  eng::LogCapture log;
  for (int i = 0; i < 5; ++i) sdk::analytics::RecordEvent("Key", {Parameter("Index", std::to_string(i))});
  // Counts by tag and level, adding each true as 1. The message about writing again must have
  // another level, or the last count would be 2.
  auto warnings = [&log] {
    int n = 0;
    for (const eng::LogLine& l : log.Lines()) n += l.tag == "ANALYTICS" && l.level == eng::LogLevel::WARNING;
    return n;
  };
  EXPECT_EQ(warnings(), 1);
  std::filesystem::create_directory(later);
  // No second Configure: the SDK has to try the file again on a later event by itself, not give up
  // after the first failure.
  sdk::analytics::RecordEvent("Key", {Parameter("Index", "5")});
  EXPECT_TRUE(log.Contains("ANALYTICS: writing")) << "that it works again";
  std::filesystem::remove_all(later);
  sdk::analytics::RecordEvent("Key", {Parameter("Index", "6")});
  EXPECT_EQ(warnings(), 1) << "a disk that comes and goes is said once a run";
}

// A full disk lets part of a line in: it is taken out again, and a line torn earlier (by a crash
// or an older version) is ended before the next one, so every line stays one JSON object.
TEST_F(AnalyticsLog, ALineIsWrittenWholeOrNotAtAll) {
  const std::filesystem::path file = dataDir / "analytics.jsonl";
  sdk::analytics::RecordEvent("Strike", {Parameter("Index", "1")});
  { std::ofstream(file, std::ios::app) << R"({"time": 74)"; }  // torn by a crash
  // The file now ends in a fragment without a newline. This event has to end that line first,
  // which is why the fragment stands alone as lines[1] below.
  sdk::analytics::RecordEvent("Strike", {Parameter("Index", "2")});
  const auto whole = std::filesystem::file_size(file);

  // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with an error instead, much as on a full disk, so this comes before the limit
  // is lowered.
  signal(SIGXFSZ, SIG_IGN);
  rlimit normal{};
  getrlimit(RLIMIT_FSIZE, &normal);
  rlimit full = normal;
  // Only the soft limit goes down, so the process may raise it again without privileges. The next
  // line is longer than 20 bytes, so its write breaks off partway.
  full.rlim_cur = static_cast<rlim_t>(whole + 20);  // room for part of the next line only
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  sdk::analytics::RecordEvent("Strike", {Parameter("Index", "3")});
  setrlimit(RLIMIT_FSIZE, &normal);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(std::filesystem::file_size(file), whole) << "the part that fit was taken out";

  sdk::analytics::RecordEvent("Strike", {Parameter("Index", "4")});
  const auto lines = Lines("analytics.jsonl");
  // Events 1, 2 and 4 plus the fragment make four lines; event 3 left nothing behind.
  ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[1], R"({"time": 74)");
  for (size_t i : {0u, 2u, 3u}) {
    SCOPED_TRACE(lines[i]);
    // With exceptions off, a bad line gives a discarded value, so the failure is reported with the
    // traced line.
    auto j = nlohmann::json::parse(lines[i], nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["parameters"][0]["value"], i == 0 ? "1" : i == 2 ? "2" : "4");
  }
}

TEST_F(AnalyticsLog, CollectionSwitchedOffRecordsNothingAndSaysSo) {
  eng::LogCapture log;
  sdk::analytics::EnableDataCollection(false);
  sdk::analytics::RecordEvent("MoreGames");
  // Lines gives an empty list for a missing file as well as for an empty one, so this holds
  // whether or not the file was created.
  EXPECT_TRUE(Lines("analytics.jsonl").empty());
  EXPECT_TRUE(log.Contains("data collection is off"));
}

TEST_F(AnalyticsLog, CrashReportsAreJsonLinesBesideTheEvents) {
  sdk::analytics::RecordCrashReport("test", "Test exception please ignore!");
  auto lines = Lines("crash-reports.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  nlohmann::json report = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(report["kind"], "test");
  EXPECT_EQ(report["message"], "Test exception please ignore!");
  EXPECT_TRUE(report["time"].is_number());
}

TEST_F(AnalyticsLog, AnExceptionInTheCheckCallbackBecomesACrashReport) {
  // Compared as a difference, so reports counted earlier in the same process do not matter.
  const int before = sdk::analytics::CrashReportCount();
  sdk::analytics::CheckDependenciesAsync(
      [](sdk::analytics::DependencyStatus) { throw std::runtime_error("callback failed"); });
  // The check may still be pending when the call above returns; without this wait the count and
  // the file could be read too early.
  sdk::analytics::WaitForPendingChecks();
  EXPECT_EQ(sdk::analytics::CrashReportCount(), before + 1);
  auto lines = Lines("crash-reports.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("callback failed"), std::string::npos);
}

}  // namespace
