#pragma once
// Start-up timing: seconds since the program started (from its static initialisation, a few
// milliseconds after exec) and the wall-clock time, so a script outside can measure too.
namespace eng::ProcessClock {
double SecondsSinceStart();
// Seconds since 1970-01-01 UTC.
double UnixSeconds();
}  // namespace eng::ProcessClock
