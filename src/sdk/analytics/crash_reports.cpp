#include "sdk/analytics/crash_reports.h"

#include <atomic>
#include <chrono>
#include <filesystem>

#include "engine/core/log.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/json_lines_file.h"

namespace sdk::analytics {
namespace {
std::atomic<int> reportCount{0};

double SecondsSinceFirstUse() {
  // The engine clock belongs to the main thread; reports also come from the worker.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

void RecordCrashReport(const std::string& _kind, const std::string& _message) {
  try {
    ++reportCount;
    eng::Log::Warning("CRASH", "{}: {}", _kind, _message);
    const std::string dir = OutputDirectory();
    if (dir.empty()) return;  // the warning above is all there is without a data directory
    AppendJsonLine((std::filesystem::path(dir) / "crash-reports.jsonl").string(),
                   fmt::format("{{\"time\": {:.3f}, \"kind\": {}, \"message\": {}}}", SecondsSinceFirstUse(),
                               JsonString(_kind), JsonString(_message)));
  } catch (...) {
    // Reporting an error must never become the next one (allocation failure, bad format).
  }
}

int CrashReportCount() { return reportCount.load(); }

}  // namespace sdk::analytics
