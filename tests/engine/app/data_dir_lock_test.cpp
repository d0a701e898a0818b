// One game per data directory: the second one refuses before touching the first one's progress,
// and a killed game leaves no lock behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/temp_dir.h"
#include "engine/app/app.h"
#include "engine/app/data_dir_lock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

// Two App objects in one process act as two games started on the same directory, and a forked
// child acts as a game that gets killed. Headless gives both Apps the same data directory, which
// is what brings them into conflict. The tests read the refusal from the exit code and the log,
// then look up the stored level to see that the first game's progress survived.
eng::AppOptions Headless(const TempDir& _dir) {
  eng::AppOptions o;
  o.headless = true;
  o.dataDir = _dir.path.string();
  return o;
}

TEST(DataDirLock, ASecondGameOnTheDirectoryRefusesAndLeavesTheProgressAlone) {
  TempDir dir;
  eng::App first(Headless(dir));
  ASSERT_EQ(first.StartupExitCode(), -1);
  eng::Prefs::Store().SetInt("RicochetLevel", 29);
  {
    eng::LogCapture log;
    eng::App second(Headless(dir));
    EXPECT_EQ(second.StartupExitCode(), eng::EXIT_USAGE);
    EXPECT_EQ(second.Run(), eng::EXIT_USAGE);
    EXPECT_EQ(second.FramesRun(), 0);
    // Fatal on failure, because the next lines index the first log entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(dir.path.string()), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("--data-dir"), std::string::npos);
    EXPECT_EQ(eng::App::Current(), &first);
  }
  // The refused one took nothing of the first's over, and gave nothing back on its way out.
  EXPECT_EQ(eng::App::Current(), &first);
  EXPECT_EQ(eng::Prefs::Store().GetInt("RicochetLevel", 0), 29);
}

TEST(DataDirLock, TheFirstGameStillHoldsItsProgressAfterARefusedSecond) {
  TempDir dir;
  {
    eng::App first(Headless(dir));
    eng::Prefs::Store().SetInt("RicochetLevel", 29);
    // Locals are destroyed in reverse order, so the refused App goes first and the holder shuts
    // down after it, as the case needs.
    eng::App second(Headless(dir));
    ASSERT_EQ(second.StartupExitCode(), eng::EXIT_USAGE);
  }
  eng::App again(Headless(dir));
  ASSERT_EQ(again.StartupExitCode(), -1);
  EXPECT_EQ(eng::Prefs::Store().GetInt("RicochetLevel", 0), 29);
}

// Anything but a plain file as the lock would let a second game lock something else (a link's
// target, which a link in another directory can share) and play on the same progress.
TEST(DataDirLock, ALockFileThatIsNotAPlainFileRefusesTheGame) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& _lock, const std::filesystem::path& _elsewhere)> place;
  };
  const Case cases[] = {
      {"a link to a file", [](auto& _lock, auto& _elsewhere) {
         std::ofstream(_elsewhere) << "1\n";
         std::filesystem::create_symlink(_elsewhere, _lock);
       }},
      {"a dangling link", [](auto& _lock, auto& _elsewhere) { std::filesystem::create_symlink(_elsewhere, _lock); }},
      {"a FIFO", [](auto& _lock, auto&) { ASSERT_EQ(mkfifo(_lock.c_str(), 0600), 0); }},
      {"a directory", [](auto& _lock, auto&) { std::filesystem::create_directory(_lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir, other;
    const std::filesystem::path lock = eng::DataDirLock::LockPath(dir.path.string());
    const std::filesystem::path elsewhere = other.path / "shared.lock";
    c.place(lock, elsewhere);
    eng::LogCapture log;
    eng::App app(Headless(dir));
    EXPECT_EQ(app.StartupExitCode(), eng::EXIT_USAGE);
    EXPECT_TRUE(log.Contains("APP: cannot lock the data directory"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.sqlite3")) << "a refused game opened the progress";
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(elsewhere, ec) && std::filesystem::file_size(elsewhere, ec) != 2)
        << "the link's target was written";
  }
}

TEST(DataDirLock, AKilledHolderLeavesNoStaleLock) {
  TempDir dir;
  const std::string path = eng::DataDirLock::LockPath(dir.path.string());
  // The pipe tells the parent when the child has tried for the lock, so no sleep has to guess at
  // it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls here: the test process may have threads.
    int f = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    // An flock lasts as long as the open file behind it. The child never closes f, so only its
    // death releases the lock.
    char ok = (f >= 0 && flock(f, LOCK_EX | LOCK_NB) == 0) ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
    // pause returns after a handled signal; the loop keeps the child here, so it never runs on
    // into the test code below.
    for (;;) pause();
  }
  // With the parent's write end closed, read returns 0 if the child dies before writing, where it
  // would otherwise block forever.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 'y');

  std::string why;
  eng::DataDirLock lock;
  EXPECT_EQ(lock.Acquire(dir.path.string(), why), eng::DataDirLock::Result::HELD);
  EXPECT_NE(why.find(path), std::string::npos);

  kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal. Once waitpid returns, the child has ended and its descriptors are
  // closed, so the next Acquire cannot race with its exit.
  waitpid(child, &status, 0);
  EXPECT_EQ(lock.Acquire(dir.path.string(), why), eng::DataDirLock::Result::LOCKED) << why;
  EXPECT_TRUE(lock.Held());
}

}  // namespace
