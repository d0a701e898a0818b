// Every file the engine reads from outside (prefs, clip facts, level files, clips, fonts) against
// everything that may lie in its place: the sound file is read, anything else gives one tagged
// line and the reader's default, and nothing hangs on a FIFO or reads a device without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/ui/font.h"
#include "engine/video/clip_facts_cache.h"
#include "engine/video/video_clip.h"
#include "support/outside_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using outside_files::Kind;

const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string Bytes(const fs::path& _p) {
  std::ifstream in(_p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
std::string CommittedClip() {
  const char* env = std::getenv("RICOCHET_ASSETS");
  return std::string(env && *env ? env : RICOCHET_SOURCE_ASSETS) + "/Resources/Videos/ricochet_strike.webm";
}

struct Reader {
  const char* name;
  const char* tag;
  fs::path file;     // where the reader looks, inside the test's directory
  std::string good;  // a sound file's bytes
  // Reads the file; true when it got the sound file's content. Checks the recovery itself.
  std::function<bool(Kind)> read;
};

class OutsideFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::ClipFacts::UseCacheDir("");
    eng::Resources::SetRoot(savedRoot);
    eng::Fonts::SetFiles(FONT, BOLD_FONT);
  }

  std::vector<Reader> Readers() {
    std::vector<Reader> readers;
    {
      const fs::path path = dir.path / "prefs" / "prefs.sqlite3";
      TempDir made;
      eng::SqlitePrefsStore::Open((made.path / "prefs.sqlite3").string())->SetInt("Level", 7);
      readers.push_back({"prefs", "PREFS", path, Bytes(made.path / "prefs.sqlite3"), [path](Kind _kind) {
                           auto store = eng::SqlitePrefsStore::Open(path.string());
                           if (_kind == Kind::DIRECTORY) {  // a path that cannot hold a file is left alone
                             EXPECT_EQ(store, nullptr);
                             EXPECT_TRUE(fs::is_directory(path));
                             return false;
                           }
                           if (!store) return ADD_FAILURE() << "no store", false;
                           const bool good = store->GetInt("Level", 0) == 7;
                           // Whatever was there went aside: a fresh store that keeps what it is given.
                           store->SetInt("Level", 8);
                           store.reset();
                           EXPECT_EQ(eng::SqlitePrefsStore::Open(path.string())->GetInt("Level", 0), 8);
                           return good;
                         }});
    }
    {
      const fs::path cache = dir.path / "cache";
      const std::string clip = (dir.path / "strike.webm").string();
      fs::copy_file(CommittedClip(), clip);
      eng::ClipFacts::UseCacheDir(cache.string());
      EXPECT_TRUE(eng::VideoClip::Open(clip)->Readable());
      eng::ClipFacts::UseCacheDir("");
      readers.push_back({"clip facts", "VIDEO", cache / "clip-facts.txt", Bytes(cache / "clip-facts.txt"),
                         [cache, clip](Kind) {
                           eng::ClipFacts::UseCacheDir(cache.string());
                           const bool good = eng::ClipFacts::Find(clip).has_value();
                           // Not known: the clip is opened again, and still plays.
                           EXPECT_TRUE(eng::VideoClip::Open(clip)->Readable());
                           eng::ClipFacts::UseCacheDir("");
                           return good;
                         }});
    }
    {
      const fs::path root = dir.path / "assets";
      readers.push_back({"level file", "RESOURCES", root / "Resources" / "Levels" / "LevelData0.json",
                         R"({"blocks": []})", [root](Kind) {
                           eng::Resources::SetRoot(root.string());
                           auto j = eng::Resources::LoadJson("Levels/LevelData0");
                           return j && j->contains("blocks");
                         }});
    }
    {
      const fs::path clip = dir.path / "videos" / "strike.webm";
      readers.push_back({"clip", "VIDEO", clip, Bytes(CommittedClip()), [clip](Kind) {
                           auto opened = eng::VideoClip::Open(clip.string());
                           return opened->Readable() && opened->FrameCount() > 0;
                         }});
    }
    {
      const fs::path font = dir.path / "fonts" / "Sans.ttf";
      readers.push_back({"font", "UI", font, Bytes(FONT), [font](Kind) {
                           eng::Fonts::SetFiles(font.string(), font.string());
                           return eng::Fonts::Get(eng::FontStyle::NORMAL, 24) != nullptr;
                         }});
    }
    return readers;
  }

  TempDir dir;
  std::string savedRoot = eng::Resources::Root();
};

TEST_F(OutsideFiles, EveryReaderReadsItsFileAndRefusesWhatMustNotBeRead) {
  for (const Reader& r : Readers()) {
    ASSERT_FALSE(r.good.empty()) << r.name;
    for (const auto& k : outside_files::Kinds()) {
      SCOPED_TRACE(std::string(r.name) + ", " + k.name);
      outside_files::Place(k.kind, r.file, r.good);
      eng::LogCapture log;
      bool good = false;
      outside_files::ReturnsPromptly([&] { good = r.read(k.kind); }, r.file);
      bool tagged = false;
      for (const eng::LogLine& l : log.Lines())
        tagged |= l.tag == r.tag && l.level >= eng::LogLevel::WARNING;
      if (k.kind == Kind::REGULAR) {
        EXPECT_TRUE(good) << "the sound file was not read";
        EXPECT_FALSE(tagged) << "a sound file gave a warning";
      } else {
        EXPECT_FALSE(good);
        // An empty file is simply not made yet for some readers; everything else is said.
        if (k.kind != Kind::EMPTY) {
          EXPECT_TRUE(tagged) << "no " << r.tag << " line";
        }
      }
      std::error_code ec;
      fs::remove_all(r.file.parent_path(), ec);
    }
  }
}

// The files the game appends to get the same care: a FIFO in the log's place must not stop the
// start-up until someone reads it.
TEST(OutsideFilesWritten, AFifoAsTheLogDoesNotStopTheStart) {
  TempDir dir;
  const fs::path log = dir.path / "ricochet.log";
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  outside_files::ReturnsPromptly(
      [&] {
        eng::AppOptions o;
        o.headless = true;
        o.dataDir = dir.path.string();
        eng::App app(o);
        EXPECT_EQ(app.StartupExitCode(), -1);
        app.Step(1.0f / 60.0f);
      },
      log);
}

}  // namespace
