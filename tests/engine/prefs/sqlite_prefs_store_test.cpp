// The SQLite store against the outside world: killed writers, damaged or foreign files, rows it
// cannot read, and writes the disk refuses.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A direct connection for preparing files and inspecting them afterwards.
class Db {
 public:
  // Creates the database if it is missing, which the file builders below rely on. EXPECT rather
  // than ASSERT, because ASSERT returns from the function and cannot be used in a constructor.
  explicit Db(const fs::path& _path) { EXPECT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK); }
  ~Db() { sqlite3_close(db); }
  // A copy would close the same connection twice.
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  void Exec(const std::string& _sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, _sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << _sql;
    // SQLite allocates the message, so it is released here; on success the pointer is null and
    // this does nothing.
    sqlite3_free(error);
  }
  // Returns the first column of the first row, "(null)" for an SQL NULL, or "(error)" when the
  // statement does not compile or yields no row. The text is copied before the statement is
  // finalized, because SQLite's pointer dies with it.
  std::string Text(const std::string& _sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "(error)";
    if (sqlite3_prepare_v2(db, _sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = sqlite3_column_text(s, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "(null)";
    sqlite3_finalize(s);
    return out;
  }
  sqlite3* db = nullptr;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& _p) {
  std::ifstream in(_p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& _p, const std::string& _bytes) { std::ofstream(_p, std::ios::binary) << _bytes; }
std::string Garbage(size_t _n) {
  std::string s(_n, '\0');
  // The fixed start makes the bytes the same in each run, so a failure can be repeated. It must
  // not be 0, which the shifts and xors below would keep at 0.
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

class SqliteStore : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from the directory above, so it has to be declared after it.
  fs::path path = dir.path / "prefs.sqlite3";

  // Often used as a temporary, as in Open()->SetInt(...): the store is then destroyed, and its
  // database closed, at the end of that statement.
  std::unique_ptr<eng::SqlitePrefsStore> Open() {
    auto s = eng::SqlitePrefsStore::Open(path.string());
    EXPECT_NE(s, nullptr);
    return s;
  }
  // Files next to the database whose names start with `_prefix`.
  std::vector<fs::path> FilesStartingWith(const std::string& _prefix) {
    std::vector<fs::path> out;
    // rfind with start 0 can match at the beginning of the name and nowhere else, which makes it a
    // prefix test.
    for (auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().rfind(_prefix, 0) == 0) out.push_back(e.path());
    // Directory order is unspecified. Sorted, a database's name comes before the same name with
    // -shm or -wal added, so callers can take the first entry as the database.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SqliteStore, MakesAnIntactWalFile) {
  Open()->SetInt("Level", 3);
  Db db(path);
  EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
  // The journal mode is stored in the file, so this separate connection sees what the store chose.
  EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(db.Text("SELECT type || ':' || value FROM prefs WHERE name = 'Level'"), "int:3");
}

// A writer killed at a random moment leaves every value either as it was or as it became.
TEST_F(SqliteStore, AKilledWriterLeavesEachValueOldOrNew) {
  constexpr int KEYS = 8;
  constexpr size_t BLOB = 20000;  // spans several pages, so a torn write would show
  {
    // Gives the keys round 0, so the first writer starts at 1. The block closes the store before
    // the first fork, because an SQLite connection must not be carried into a child process.
    auto s = Open();
    for (int i = 0; i < KEYS; ++i) s->SetInt("k" + std::to_string(i), 0);
    s->SetString("blob", std::string(BLOB, 'a'));
  }
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      auto s = eng::SqlitePrefsStore::Open(path.string());
      // _exit ends the child without running the test program's own cleanup a second time.
      if (!s) _exit(3);
      // Continues from the round the previous writer reached, and has no end condition: the kill
      // ends it.
      for (int n = s->GetInt("k0", 0) + 1;; ++n) {
        for (int i = 0; i < KEYS; ++i) s->SetInt("k" + std::to_string(i), n);
        s->SetString("blob", std::string(BLOB, static_cast<char>('a' + n % 26)));
        // The byte goes out after a complete round, so once the parent has read it, k0 is at least
        // 1. A failed write ends the child with a code of its own.
        if (n % 3 == 0 && write(ready[1], "x", 1) < 0) _exit(4);
      }
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 and the
    // test fail, instead of waiting forever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1) << "the writer got going";
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * round));  // vary where the kill lands
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    // Confirms that the kill ended the child, rather than one of its own exits with 3 or 4.
    ASSERT_TRUE(WIFSIGNALED(status));

    {
      // Opened before the store, so the check sees the database as the kill left it, and closed
      // again before the store opens.
      Db db(path);
      EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
    }
    auto s = Open();
    // k0 is written first in a round, so it holds the newest number. A kill in round 12 after k3
    // leaves 12 in k0 to k3 and 11 in k4 to k7.
    int first = s->GetInt("k0", -1);
    EXPECT_GE(first, 1);
    int previous = first;
    for (int i = 1; i < KEYS; ++i) {
      int v = s->GetInt("k" + std::to_string(i), -1);
      // Keys are written in order, so a later key holds the same round or the one before.
      EXPECT_TRUE(v == previous || v == previous - 1) << "k" << i << " = " << v << " after " << previous;
      // Stops the numbers from going down twice: 12, 11, 10 would pass the check against the
      // previous key, but 10 is below 12 - 1.
      EXPECT_GE(v, first - 1);
      previous = v;
    }
    std::string blob = s->GetString("blob", "");
    ASSERT_EQ(blob.size(), BLOB);
    // A round fills the value with a single letter, so a second letter would mean that parts of
    // two rounds were mixed.
    EXPECT_EQ(blob.find_first_not_of(blob[0]), std::string::npos) << "the long value is whole";
  }
}

// Files that are not a prefs database are moved aside, never deleted, and a fresh store works.
struct Damage {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Called with a path where nothing exists yet; leaves the file to be rejected there, and may add
  // a -wal beside it.
  std::function<void(const fs::path&)> make;
};

class DamagedFiles : public SqliteStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFiles, AreMovedAsideAndReplaced) {
  GetParam().make(path);
  // Read before the store opens the file, to compare with what is moved aside.
  std::string original = ReadFile(path);
  bool hadLog = fs::exists(path.string() + "-wal");
  std::string originalLog = hadLog ? ReadFile(path.string() + "-wal") : "";

  eng::LogCapture log;
  {
    auto s = Open();
    ASSERT_NE(s, nullptr);
    // Nothing is carried over, even where the old file held a Level row, as the truncated one did.
    EXPECT_FALSE(s->HasKey("Level"));
    s->SetInt("Level", 4);
  }
  EXPECT_TRUE(log.Contains("PREFS: ")) << "the move is logged";
  EXPECT_TRUE(log.Contains("moving it aside"));

  // The database, and its log and index when there are any, under one new name.
  auto moved = FilesStartingWith("prefs.sqlite3.corrupt-");
  ASSERT_FALSE(moved.empty());
  // The shortest name sorts first, so this is the database; a log or index must have the same name
  // plus its suffix.
  fs::path aside = moved[0];
  for (auto& m : moved) EXPECT_TRUE(m == aside || m == aside.string() + "-wal" || m == aside.string() + "-shm") << m;
  EXPECT_EQ(ReadFile(aside), original) << "kept byte for byte";
  EXPECT_EQ(fs::exists(aside.string() + "-wal"), hadLog);
  if (hadLog) {
    EXPECT_EQ(ReadFile(aside.string() + "-wal"), originalLog);
  }
  // Reopening also shows that the replacement is accepted and not moved aside in its turn.
  EXPECT_EQ(Open()->GetInt("Level", 0), 4) << "the fresh store keeps what it is given";
  Db db(path);
  EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
}

// The connection closes on return, so the caller can go on to cut or patch the finished file.
void MakeForeign(const fs::path& _p, const std::string& _sql) {
  Db db(_p);
  db.Exec(_sql);
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, DamagedFiles,
    ::testing::Values(
        Damage{"GarbageBytes", [](const fs::path& _p) { WriteFile(_p, Garbage(8192)); }},
        // A header SQLite refuses as "unsupported file format" (found by fuzzing): schema format 9.
        Damage{"UnsupportedFileFormat",
               [](const fs::path& _p) {
                 { Db(_p).Exec("CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value)"); }
                 std::string bytes = ReadFile(_p);
                 // The schema format is a big-endian 32-bit number at offset 44, so byte 47 is its
                 // lowest byte.
                 bytes[47] = 9;
                 WriteFile(_p, bytes);
               }},
        Damage{"GarbageWithItsLog",
               [](const fs::path& _p) {
                 WriteFile(_p, Garbage(4096));
                 WriteFile(_p.string() + "-wal", Garbage(1000));
               }},
        Damage{"TruncatedDatabase",
               [](const fs::path& _p) {
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
                                 "INSERT INTO prefs VALUES('Level', 'int', 9);");
                 // 100 bytes is exactly the SQLite file header: it still looks like a database,
                 // but its first page is cut short.
                 fs::resize_file(_p, 100);
               }},
        Damage{"DamagedPage",
               [](const fs::path& _p) {
                 // 400 rows of 200 characters take over 80000 bytes, so the table spreads over
                 // many pages and the one overwritten below exists.
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                 "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.200c', 'v') FROM n;");
                 // Opening for both reading and writing keeps the contents; writing alone would
                 // empty the file first.
                 std::fstream f(_p, std::ios::in | std::ios::out | std::ios::binary);
                 // 12296, which is 8 bytes into the fourth page at the default page size of 4096.
                 // The 600 bytes stay inside that page, so the header and the schema on the first
                 // page remain readable.
                 f.seekp(4096 * 3 + 8);
                 f << Garbage(600);
               }},
        Damage{"AnotherSchema",
               [](const fs::path& _p) {
                 // A sound database with no prefs table: it has to be moved aside as well, not
                 // given a table of ours.
                 MakeForeign(_p, "CREATE TABLE users(id INTEGER PRIMARY KEY, email TEXT);"
                                 "INSERT INTO users(email) VALUES('someone@example.org');");
               }},
        Damage{"PrefsWithOtherColumns",
               [](const fs::path& _p) { MakeForeign(_p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, val);"); }},
        // Found by fuzzing: schemas that pass every check on reading, but whose writes can never
        // be compiled, or a header that makes SQLite open the file read-only without a word.
        Damage{"ACheckCallingAnUnknownFunction",
               [](const fs::path& _p) {
                 // With writable_schema on, the table's definition is updated as plain text, so
                 // SQLite does not compile the CHECK at that point.
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
                                 "INSERT INTO prefs VALUES('Money', 'int', 5); PRAGMA writable_schema = ON;"
                                 "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(name TEXT PRIMARY KEY, "
                                 "type TEXT, value CHECK(nofunc(value)))' WHERE name = 'prefs';");
               }},
        Damage{"AHiddenColumnCallingAnUnknownFunction",
               [](const fs::path& _p) {
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
                                 "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE "
                                 "prefs(name TEXT PRIMARY KEY, type TEXT, value, g AS (nofunc(value)))' "
                                 "WHERE name = 'prefs';");
               }},
        Damage{"AMalformedSchema",
               [](const fs::path& _p) {
                 // The closing parenthesis is missing from the stored definition, so the schema
                 // cannot be parsed on the next open.
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
                                 "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE "
                                 "prefs(name TEXT PRIMARY KEY, type TEXT, value' WHERE name = 'prefs';");
               }},
        Damage{"ANewerWriteFormat",
               [](const fs::path& _p) {
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);");
                 std::string bytes = ReadFile(_p);
                 // Byte 18 of the header is the write version; a value above those the library
                 // knows allows reading but not writing.
                 bytes[18] = static_cast<char>(255);
                 WriteFile(_p, bytes);
               }},
        Damage{"PrefsWithATrigger",
               [](const fs::path& _p) {
                 // The schema is valid and inserts succeed, but the trigger then empties the
                 // table, so a saved value would vanish without an error.
                 MakeForeign(_p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
                                 "CREATE TABLE audit(x); CREATE TRIGGER t AFTER INSERT ON prefs "
                                 "BEGIN DELETE FROM prefs; END;");
               }}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(SqliteStore, MovedAsideFilesNeverOverwriteEachOther) {
  for (int i = 0; i < 3; ++i) {
    // The text with its digit is 16 characters long, which is why the comparison below takes the
    // first 16 bytes: they differ between the three files.
    WriteFile(path, "not a database " + std::to_string(i) + Garbage(200));
    Open();
  }
  auto moved = FilesStartingWith("prefs.sqlite3.corrupt-");
  ASSERT_EQ(moved.size(), 3u);
  std::set<std::string> contents;
  for (auto& m : moved) contents.insert(ReadFile(m).substr(0, 16));
  EXPECT_EQ(contents.size(), 3u);
}

TEST_F(SqliteStore, AnEmptyFileIsAFreshDatabaseNotDamage) {
  // SQLite takes a file of zero bytes as a new, empty database.
  WriteFile(path, "");
  Open()->SetInt("a", 1);
  EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
  EXPECT_EQ(Open()->GetInt("a", 0), 1);
}

TEST_F(SqliteStore, APathThatCannotHoldAFileGivesNoStoreAndTouchesNothing) {
  // A directory stands where the file should be, so there is nothing to move aside and no way to
  // create the database.
  fs::create_directory(path);
  eng::LogCapture log;
  EXPECT_EQ(eng::SqlitePrefsStore::Open(path.string()), nullptr);
  EXPECT_TRUE(log.Contains("PREFS: cannot open"));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
}

TEST_F(SqliteStore, RowsOfUnknownTypeReadAsDefaultsAndStayInTheFile) {
  {
    Db db(path);
    // Each odd row fails in its own way: a type the store does not use, text under int, 2^40,
    // which does not fit 32 bits, a NULL name, which SQLite allows in a TEXT primary key, and a
    // number under string. The value column has no declared type, so SQLite keeps the 5 as an
    // integer.
    db.Exec("CREATE TABLE prefs(name TEXT PRIMARY KEY, type TEXT, value);"
            "INSERT INTO prefs VALUES('flag', 'bool', 1), ('text int', 'int', 'twelve'), "
            "('huge', 'int', 1099511627776), (NULL, 'int', 1), ('number string', 'string', 5), "
            "('ok', 'int', 7);");
  }
  eng::LogCapture log;
  {
    auto s = Open();
    EXPECT_TRUE(log.Contains("read as defaults"));
    for (const char* name : {"flag", "text int", "huge", "number string"}) {
      // The key counts as present although both getters fall back to the default they are given.
      EXPECT_TRUE(s->HasKey(name)) << name;
      EXPECT_EQ(s->GetInt(name, -1), -1) << name;
      EXPECT_EQ(s->GetString(name, "d"), "d") << name;
    }
    EXPECT_EQ(s->GetInt("ok", 0), 7);
    s->SetInt("new", 1);
    // Writing to an unreadable name replaces its row, while the unreadable rows that are not
    // written stay as they were.
    s->SetInt("flag", 0);
  }
  Db db(path);
  // Six rows from the start plus "new"; "flag" was replaced, not added, and the row with the NULL
  // name is still counted.
  EXPECT_EQ(db.Text("SELECT count(*) FROM prefs"), "7");
  EXPECT_EQ(db.Text("SELECT value FROM prefs WHERE name = 'huge'"), "1099511627776");
  EXPECT_EQ(db.Text("SELECT type || value FROM prefs WHERE name = 'flag'"), "int0");
}

// Something that makes writes fail for a while: the disk filling up, another process holding
// the write lock.
struct Obstacle {
  const char* name;
  // raise runs once the store is open and has written something, clear runs after it. They are
  // separate functions, so what clear has to undo is kept in the two globals below.
  std::function<void(const fs::path&)> raise;
  std::function<void()> clear;
};

rlimit savedLimit;
std::unique_ptr<Db> locker;

class FailingWrites : public SqliteStore, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(FailingWrites, AreLoggedOnceKeptForTheRunAndSavedLater) {
  auto s = Open();
  s->SetInt("Money", 10);
  // Saved before the obstacle goes up, so that deleting it later is a change the file still lacks.
  s->SetString("before", "x");

  eng::LogCapture log;
  GetParam().raise(path);
  s->SetInt("Money", 20);
  // Far more than the 4096 bytes of growth the full disk case leaves, so this write cannot fit.
  s->SetString("Big", std::string(200000, 'b'));
  s->SetInt("Money", 30);
  s->DeleteKey("before");
  EXPECT_EQ(s->GetInt("Money", 0), 30) << "the run goes on with the newest values";
  EXPECT_EQ(s->GetString("Big", "").size(), 200000u);
  EXPECT_FALSE(s->HasKey("before"));
  // Counted by name, not by call: Money, set twice, Big, and the deletion of "before".
  EXPECT_EQ(s->UnsavedCount(), 3u);
  size_t warnings = 0;
  for (const eng::LogLine& l : log.Lines()) warnings += l.tag == "PREFS" && l.level == eng::LogLevel::WARNING;
  EXPECT_EQ(warnings, 1u) << "one line for the run of failures";

  GetParam().clear();
  // Removing the obstacle saves nothing by itself; this next write takes the waiting changes
  // along, so the count drops to 0.
  s->SetInt("Level", 2);
  EXPECT_EQ(s->UnsavedCount(), 0u);
  EXPECT_TRUE(log.Contains("works again"));
  // Closed first, so that the values below come from the file and not from this store's memory.
  s.reset();

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Money", 0), 30);
  EXPECT_EQ(reopened->GetString("Big", "").size(), 200000u);
  EXPECT_FALSE(reopened->HasKey("before"));
  EXPECT_EQ(reopened->GetInt("Level", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, FailingWrites,
    ::testing::Values(
        // The file may not grow past its current size: as good as a full disk.
        Obstacle{"DiskFull",
                 [](const fs::path& _p) {
                   // Going over the limit raises SIGXFSZ, which ends the process by default; when
                   // it is ignored, the write fails with an error that the store can handle.
                   signal(SIGXFSZ, SIG_IGN);
                   getrlimit(RLIMIT_FSIZE, &savedLimit);
                   rlimit full = savedLimit;
                   // The log must exist by now, or file_size throws. Just the soft limit is
                   // lowered, so clear can raise it again without privileges. The limit holds for
                   // every file the process writes, so it must not outlive the test.
                   full.rlim_cur = static_cast<rlim_t>(fs::file_size(_p.string() + "-wal") + 4096);
                   setrlimit(RLIMIT_FSIZE, &full);
                 },
                 [] {
                   setrlimit(RLIMIT_FSIZE, &savedLimit);
                   signal(SIGXFSZ, SIG_DFL);
                 }},
        Obstacle{"LockedByAnotherProcess",
                 [](const fs::path& _p) {
                   locker = std::make_unique<Db>(_p);
                   // IMMEDIATE takes the write lock at once. SQLite locks between connections, so
                   // a second one in this process blocks the store as another process would, and
                   // in WAL mode reading goes on.
                   locker->Exec("BEGIN IMMEDIATE");
                 },
                 [] {
                   locker->Exec("ROLLBACK");
                   locker.reset();
                 }}),
    [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(SqliteStore, ClosingWhileWritesStillFailLogsWhatIsLostAndKeepsTheFileSound) {
  auto s = Open();
  s->SetInt("Money", 10);
  Db other(path);
  other.Exec("BEGIN IMMEDIATE");
  s->SetInt("Money", 99);
  // Started after the failed write, so the capture holds what closing logs.
  eng::LogCapture log;
  s.reset();
  EXPECT_TRUE(log.Contains("PREFS: 1 changed values could not be saved"));
  // The lock goes before the file is reopened. The stored value is still 10, since 99 existed in
  // the closed store's memory alone.
  other.Exec("ROLLBACK");
  EXPECT_EQ(Open()->GetInt("Money", 0), 10);
}

// Makes a directory and its files read-only for the calling thread while it lives, also when the
// tests run as root: the thread's file-permission overrides are dropped from its effective
// capabilities (they are per thread on Linux) and given back at the end.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const fs::path& _dir) : dir(_dir) {
    for (auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    // Version 3 describes the capabilities in two 32-bit halves, hence the arrays of two; pid 0
    // means the calling thread.
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    EXPECT_EQ(syscall(SYS_capget, &header, saved), 0);
    __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
    // All three capabilities have numbers below 32, so they sit in the first half. They leave the
    // effective set but stay in the permitted one, which is what lets the destructor take them
    // back.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    EXPECT_EQ(syscall(SYS_capset, &header, reduced), 0);
  }
  ~ReadOnlyDirectory() {
    // The capabilities come back first, so the permission changes below run with the same rights
    // as those in the constructor.
    syscall(SYS_capset, &header, saved);
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    for (auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
  }
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

 private:
  fs::path dir;
  __user_cap_header_struct header{};
  __user_cap_data_struct saved[2]{};
};

// A data directory that became read-only (a full-disk remount, a copied-back backup): the
// progress in it is shown, with one warning that nothing will be saved, and the file is untouched.
TEST_F(SqliteStore, AReadOnlyDirectoryShowsTheStoredProgressAndSavesNothing) {
  struct Case {
    const char* name;
    std::function<void()> leave;  // how the last game left the directory
  };
  const std::vector<Case> cases = {
      {"closed cleanly: the log checkpointed and gone", [this] { Open()->SetInt("Level", 3); }},
      {"killed: the newest value only in the -wal, with its -shm", [this] {
         // Closing this store moves 1 into the main file, while the child's 3 stays in the log.
         // Reading 3 later therefore proves that the log was used.
         Open()->SetInt("Level", 1);
         pid_t child = fork();
         if (child == 0) {
           auto s = eng::SqlitePrefsStore::Open(path.string());
           s->SetInt("Level", 3);
           _exit(s->GetInt("Level", 0) == 3 ? 0 : 1);  // no close: the -wal is not checkpointed
         }
         int status = 0;
         waitpid(child, &status, 0);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         ASSERT_TRUE(fs::exists(path.string() + "-wal"));
       }},
      {"killed, and the -shm lost since", [this] {
         Open()->SetInt("Level", 1);
         pid_t child = fork();
         if (child == 0) {
           auto s = eng::SqlitePrefsStore::Open(path.string());
           s->SetInt("Level", 3);
           _exit(0);
         }
         int status = 0;
         waitpid(child, &status, 0);
         // SQLite normally rebuilds the missing index beside the database, which a read-only
         // directory forbids; the value in the log must be found all the same.
         fs::remove(path.string() + "-shm");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left; its directory is writable again by now.
    for (auto& e : fs::directory_iterator(dir.path)) fs::remove(e.path());
    c.leave();
    // Pairs of name and contents, so a file added, removed or altered during the run makes the two
    // sets differ.
    std::set<std::pair<std::string, std::string>> before;
    for (auto& e : fs::directory_iterator(dir.path)) before.insert({e.path().filename().string(), ReadFile(e.path())});
    {
      // Declared first and so destroyed last: the directory stays read-only until the store and
      // the capture are gone.
      ReadOnlyDirectory readOnly(dir.path);
      eng::LogCapture log;
      auto s = eng::SqlitePrefsStore::Open(path.string());
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetInt("Level", 0), 3) << "the stored progress is what the player sees";
      EXPECT_TRUE(log.Contains("nothing will be saved this run"));
      s->SetInt("Level", 4);  // the run goes on in memory
      EXPECT_EQ(s->GetInt("Level", 0), 4);
      // Closed before counting, because the second warning is written by the close.
      s.reset();
      size_t warnings = 0;
      for (const eng::LogLine& l : log.Lines()) warnings += l.tag == "PREFS" && l.level != eng::LogLevel::INFO;
      EXPECT_EQ(warnings, 2u) << "one at open, one at close counting what was not saved";
    }
    std::set<std::pair<std::string, std::string>> after;
    for (auto& e : fs::directory_iterator(dir.path)) after.insert({e.path().filename().string(), ReadFile(e.path())});
    EXPECT_TRUE(before == after) << "the directory is exactly as the last game left it";
    // Opened with write access back: still 3, so the 4 set during the read-only run did not reach
    // the file.
    EXPECT_EQ(Open()->GetInt("Level", 0), 3);
  }
}

}  // namespace

namespace {

// A disk full when the game starts: the file cannot even be made. The run plays with what it
// sets, and once space returns the next write saves all of it.
TEST_F(SqliteStore, AFullDiskAtStartSavesEverythingOnceSpaceReturns) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit normal{};
  getrlimit(RLIMIT_FSIZE, &normal);
  rlimit full = normal;
  // With a limit of 0 a file can be created but not given a single byte. Until the limit is
  // restored this applies to the whole process.
  full.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  eng::LogCapture log;
  auto s = eng::SqlitePrefsStore::Open(path.string());
  ASSERT_NE(s, nullptr) << "a full disk must not leave the run without a store";
  s->SetInt("Level", 1);
  s->SetInt("Money", 50);
  s->SetString("gone", "x");
  // Set and removed while nothing can be saved; the name must not turn up in the file once saving
  // works.
  s->DeleteKey("gone");
  EXPECT_EQ(s->GetInt("Level", 0), 1);
  EXPECT_GT(s->UnsavedCount(), 0u);

  setrlimit(RLIMIT_FSIZE, &normal);
  signal(SIGXFSZ, SIG_DFL);
  // The write that finds space again. Money is not set a second time, so finding 50 after the
  // reopen shows that the earlier changes were saved with this one.
  s->SetInt("Level", 2);
  EXPECT_EQ(s->UnsavedCount(), 0u);
  size_t warnings = 0;
  for (const eng::LogLine& l : log.Lines()) warnings += l.tag == "PREFS" && l.level == eng::LogLevel::WARNING;
  EXPECT_EQ(warnings, 1u) << "the full disk is said once";
  EXPECT_TRUE(log.Contains("PREFS: saving to")) << "and that saving works again";
  s.reset();

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("Level", 0), 2);
  EXPECT_EQ(reopened->GetInt("Money", 0), 50);
  EXPECT_FALSE(reopened->HasKey("gone"));
}

// Every write is its own commit; the log must still stay a few pages long, or it alone fills a
// small disk (SQLite's default lets it reach 1000 pages).
TEST_F(SqliteStore, TheLogStaysSmallOverManyWrites) {
  auto s = Open();
  uintmax_t largest = 0;
  for (int i = 0; i < 300; ++i) {
    s->SetInt("Money", i);
    // The names repeat after 50, so the stored data stays small and the 600 writes mainly add
    // commits to the log.
    s->SetString("Name" + std::to_string(i % 50), std::string(200, static_cast<char>('a' + i % 26)));
    std::error_code ec;
    // If the size cannot be read, file_size returns the largest possible value, so a missing log
    // fails the check below instead of passing as 0.
    if (i % 10 == 0) largest = std::max(largest, fs::file_size(path.string() + "-wal", ec));
  }
  // 256 KiB is 64 pages of 4096 bytes, far below the roughly 4 MB that 1000 pages would take.
  EXPECT_LE(largest, 256u * 1024) << "the log reached " << largest << " bytes";
  s.reset();
  EXPECT_EQ(Open()->GetInt("Money", 0), 299);
}

}  // namespace
