// Knowing clips without the video libraries: the libraries load on demand and refuse clearly
// what cannot serve the reader; a clip's facts come back from the cache exactly as opening found
// them, and only while its file is unchanged; a damaged cache opens the clips again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "engine/video/av_library.h"
#include "engine/video/clip_facts_cache.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_fixture.h"

namespace {
namespace fs = std::filesystem;
using videotest::CommittedClip;

TEST(VideoLibraries, TheInstalledOnesServeTheReaderAndOthersAreRefusedWithTheReason) {
  std::string why;
  EXPECT_NE(eng::av::Load(eng::av::DefaultLibraries(), why), nullptr) << why;
  EXPECT_NE(eng::av::Shared(why), nullptr) << why;
  struct Case {
    std::vector<std::string> libraries;
    std::string why;
  };
  const Case cases[] = {
      {{"libricochet-missing.so.1"}, "libricochet-missing.so.1"},
      {{"libm.so.6"}, "no function av_strerror"},  // opens, but is not the video libraries
      {{}, "no function av_strerror"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string reason;
    EXPECT_EQ(eng::av::Load(c.libraries, reason), nullptr);
    EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
  }
}

class ClipFactsTest : public videotest::VideoFiles {
 protected:
  void SetUp() override {
    VideoFiles::SetUp();
    cache = dir / "cache";
    eng::ClipFacts::UseCacheDir(cache.string());
    clip = (dir / "strike.webm").string();
    fs::copy_file(CommittedClip(), clip);
  }
  void TearDown() override {
    eng::ClipFacts::UseCacheDir("");
    eng::ClipFacts::UseShipped("");
    VideoFiles::TearDown();
  }
  // As a new start-up finds the cache: nothing remembered but the file.
  void Restart() { eng::ClipFacts::UseCacheDir(cache.string()); }
  fs::path FactsFile() const { return cache / "clip-facts.txt"; }
  fs::path cache;
  std::string clip;
};

void ExpectSameFacts(const eng::VideoClip& _a, const eng::VideoClip& _b) {
  EXPECT_EQ(_a.Readable(), _b.Readable());
  EXPECT_EQ(_a.Width(), _b.Width());
  EXPECT_EQ(_a.Height(), _b.Height());
  EXPECT_EQ(_a.FrameRate(), _b.FrameRate());  // exactly: fixed-step runs must not drift
  EXPECT_EQ(_a.Length(), _b.Length());
  EXPECT_EQ(_a.FrameCount(), _b.FrameCount());
}

TEST_F(ClipFactsTest, AClipOpenedOnceIsKnownAtTheNextStartWithExactlyItsFacts) {
  EXPECT_FALSE(eng::ClipFacts::Find(clip));
  auto opened = eng::VideoClip::Open(clip);
  ASSERT_TRUE(opened->Readable());
  Restart();
  auto known = eng::ClipFacts::Find(clip);
  ASSERT_TRUE(known);
  EXPECT_EQ(known->frameCount, opened->FrameCount());
  auto again = eng::VideoClip::Open(clip);
  ExpectSameFacts(*again, *opened);
  EXPECT_EQ(again->Name(), "strike");
}

TEST_F(ClipFactsTest, AReplacedFileIsOpenedAgainAndItsNewFactsKept) {
  auto whole = eng::VideoClip::Open(clip);
  fs::copy_file(Truncated(0.4), clip, fs::copy_options::overwrite_existing);
  Restart();
  EXPECT_FALSE(eng::ClipFacts::Find(clip)) << "the file is no longer the one the facts describe";
  auto cut = eng::VideoClip::Open(clip);
  ASSERT_TRUE(cut->Readable());
  EXPECT_LT(cut->FrameCount(), whole->FrameCount());
  Restart();
  ASSERT_TRUE(eng::ClipFacts::Find(clip));
  EXPECT_EQ(eng::ClipFacts::Find(clip)->frameCount, cut->FrameCount());
}

// Facts shipped with the game: an installed copy of the same bytes (a new path and time) is known
// without opening it; a file of other bytes, however named, is opened.
TEST_F(ClipFactsTest, ShippedFactsServeTheSameBytesAnywhereAndNothingElse) {
  auto opened = eng::VideoClip::Open(clip);
  ASSERT_TRUE(opened->Readable());
  const std::string shipped = (dir / "shipped.txt").string();
  ASSERT_TRUE(eng::ClipFacts::WriteShipped(
      shipped, {{clip, {opened->Width(), opened->Height(), opened->FrameRate(), opened->Length(), opened->FrameCount()}}}));
  fs::create_directories(dir / "installed");
  const std::string installed = (dir / "installed" / "strike.webm").string();
  fs::copy_file(clip, installed);
  fs::remove_all(cache);
  Restart();
  EXPECT_FALSE(eng::ClipFacts::Find(installed)) << "nothing shipped yet";
  eng::ClipFacts::UseShipped(shipped);
  auto known = eng::ClipFacts::Find(installed);
  ASSERT_TRUE(known);
  EXPECT_EQ(known->frameCount, opened->FrameCount());
  EXPECT_EQ(known->frameRate, opened->FrameRate());
  EXPECT_FALSE(fs::exists(FactsFile())) << "finding shipped facts writes nothing";

  // The same size, one byte changed: not the clip the facts describe.
  {
    std::fstream f(installed, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(fs::file_size(installed) / 2));
    f.put('\x5a');
  }
  EXPECT_FALSE(eng::ClipFacts::Find(installed));
  fs::copy_file(Truncated(0.4), installed, fs::copy_options::overwrite_existing);
  EXPECT_FALSE(eng::ClipFacts::Find(installed));

  // A damaged or foreign shipped file gives nothing, with a line when it is ours but damaged.
  fs::copy_file(clip, installed, fs::copy_options::overwrite_existing);
  std::ofstream(shipped, std::ios::app) << "strike.webm\tnot a size\n";
  eng::LogCapture log;
  eng::ClipFacts::UseShipped(shipped);
  EXPECT_FALSE(eng::ClipFacts::Find(installed));
  EXPECT_TRUE(log.Contains("VIDEO:"));
  std::ofstream(shipped, std::ios::trunc) << "something else\n";
  eng::ClipFacts::UseShipped(shipped);
  EXPECT_FALSE(eng::ClipFacts::Find(installed));
  eng::ClipFacts::UseShipped("");
}

TEST_F(ClipFactsTest, ADamagedOrForeignCacheFileOnlyMeansOpeningTheClipAgain) {
  auto opened = eng::VideoClip::Open(clip);
  std::string good;
  {
    std::ifstream in(FactsFile());
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string header = good.substr(0, good.find('\n') + 1);
  const std::string line = good.substr(header.size());
  const std::string damaged[] = {
      "",
      "\x01\x02 not a cache file at all",
      "ricochet-clip-facts 1 1\n" + line,  // kept by another library version
      header + clip + "\t1\t2\n",
      header + clip + "\t34879\t0\t240\t320\t30\t-3\t91\n",
      header + clip + "\t34879\t0\t240\t320\t30\t3.0x33\t91\n",
      header.substr(0, header.size() / 2),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    std::ofstream(FactsFile(), std::ios::trunc) << text;
    Restart();
    EXPECT_FALSE(eng::ClipFacts::Find(clip));
    auto again = eng::VideoClip::Open(clip);
    ExpectSameFacts(*again, *opened);
    Restart();
    EXPECT_TRUE(eng::ClipFacts::Find(clip)) << "the file is rewritten whole";
  }
}

// Keeping a clip reads the file again each time: a damaged file, or a cache that cannot be
// written, is still said once, not once per clip.
TEST_F(ClipFactsTest, ACacheThatFailsIsSaidOnceNotOncePerClip) {
  std::vector<std::string> clips = {clip};
  for (const char* name : {"second.webm", "third.webm"}) {
    clips.push_back((dir / name).string());
    fs::copy_file(CommittedClip(), clips.back());
  }
  auto warnings = [](const eng::LogCapture& _log) {
    int n = 0;
    for (const eng::LogLine& l : _log.Lines()) n += l.tag == "VIDEO" && l.level == eng::LogLevel::WARNING;
    return n;
  };
  eng::VideoClip::Open(clip);
  std::string header;
  std::getline(std::ifstream(FactsFile()) >> std::ws, header);
  const std::function<void()> breakings[] = {
      [&] { std::ofstream(FactsFile(), std::ios::trunc) << header << "\nnot\ta line of facts\n"; },
      [&] {
        fs::remove_all(cache);
        std::ofstream(cache) << "a file where the cache folder should be";
      },
  };
  for (const auto& breakIt : breakings) {
    breakIt();
    eng::LogCapture log;
    Restart();
    EXPECT_TRUE(eng::VideoClip::Open(clips[0])->Readable());
    for (const std::string& c : clips) EXPECT_TRUE(eng::VideoClip::Open(c)->Readable());
    EXPECT_EQ(warnings(log), 1);
  }
  fs::remove(cache);
}

TEST_F(ClipFactsTest, UnreadableClipsAndAnOffCacheKeepNothing) {
  eng::LogCapture log;
  eng::VideoClip::Open(TextFile());
  EXPECT_FALSE(eng::ClipFacts::Find(TextFile()));
  EXPECT_TRUE(log.Contains("VIDEO: cannot read clip")) << "said again at every start, never remembered as good";
  eng::ClipFacts::UseCacheDir("");
  eng::VideoClip::Open(clip);
  EXPECT_FALSE(eng::ClipFacts::Find(clip));
  EXPECT_FALSE(fs::exists(FactsFile()));
}

// Several copies of the game share the file. One that read it before another kept its clip must
// not drop that clip when it keeps one of its own; a clip whose file is gone is dropped.
TEST_F(ClipFactsTest, KeepingAClipKeepsWhatOthersKeptMeanwhileAndDropsClipsThatAreGone) {
  const std::string other = (dir / "other.webm").string();
  const std::string third = (dir / "third.webm").string();
  const std::string gone = (dir / "gone.webm").string();
  for (const std::string& copy : {other, third, gone}) fs::copy_file(CommittedClip(), copy);
  eng::VideoClip::Open(gone);
  eng::VideoClip::Open(other);  // as another copy of the game would have kept it...
  std::string kept;
  {
    std::ifstream in(FactsFile());
    kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::remove(FactsFile());
  Restart();
  eng::VideoClip::Open(clip);  // ...while this one had read the file without it
  std::ofstream(FactsFile(), std::ios::trunc) << kept;
  fs::remove(gone);
  eng::VideoClip::Open(third);
  Restart();
  EXPECT_TRUE(eng::ClipFacts::Find(other)) << "kept by the other copy";
  EXPECT_TRUE(eng::ClipFacts::Find(third));
  std::ifstream in(FactsFile());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(gone), std::string::npos) << "a clip whose file is gone is dropped";
}

}  // namespace
