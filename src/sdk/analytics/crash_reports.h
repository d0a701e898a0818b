#pragma once
// The desktop crash reporter: errors that were caught instead of stopping the game or its thread
// (test errors, exceptions escaping SDK callbacks), appended to crash-reports.jsonl beside the
// analytics log:
//   {"time": 61.2, "kind": "test", "message": "Test exception please ignore!"}
// "time" is real seconds since the SDK was first used (a clock any thread may read).
#include <string>

namespace sdk::analytics {

// Records one report. Safe from any thread; never throws.
void RecordCrashReport(const std::string& _kind, const std::string& _message);
// Reports recorded since start (tests, diagnostics).
int CrashReportCount();

}  // namespace sdk::analytics
