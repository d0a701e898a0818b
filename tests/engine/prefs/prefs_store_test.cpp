// What every preferences store promises, checked on the in-memory store and on the SQLite store
// (there also after closing and reopening the file).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/prefs/memory_prefs_store.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "support/temp_dir.h"

namespace {

struct MemoryKind {
  // The directory goes unused; the parameter is there so that the fixture can open either kind
  // with the same call.
  static std::unique_ptr<eng::PrefsStore> Open(const TempDir&) { return std::make_unique<eng::MemoryPrefsStore>(); }
  static constexpr bool PERSISTS = false;
};
struct SqliteKind {
  static std::unique_ptr<eng::PrefsStore> Open(const TempDir& _dir) {
    return eng::SqlitePrefsStore::Open((_dir.path / "prefs.sqlite3").string());
  }
  static constexpr bool PERSISTS = true;
};

template <typename Kind>
class PrefsStoreContract : public ::testing::Test {
 protected:
  // Declared before the store because the store's initializer uses it. Members are destroyed in
  // reverse order, so the store also closes before the directory goes away.
  TempDir dir;
  std::unique_ptr<eng::PrefsStore> store = Kind::Open(dir);

  // Checks now and, for a store that persists, again after a reopen.
  void CheckTwice(const std::function<void(eng::PrefsStore&)>& _check) {
    _check(*store);
    // A second memory store would start empty, so the repeated check would fail for a reason that
    // is no fault of the store.
    if (!Kind::PERSISTS) return;
    // Closes the old store before opening the new one; otherwise two would have the file open at
    // once and the check would not show what a close leaves behind.
    store.reset();
    store = Kind::Open(dir);
    ASSERT_NE(store, nullptr);
    _check(*store);
  }
};

using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
class KindNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PrefsStoreContract, Kinds, KindNames);

// A value under one slot reads back from that slot only; the other slots give the default.
struct Slot {
  const char* label;
  std::function<void(eng::PrefsStore&, const std::string&)> write;
  int asInt;
  float asFloat;
  std::string asString;
};

// None of the slots writes any of these three defaults, so a default that comes back cannot be
// mistaken for a stored value.
constexpr int INT_DEFAULT = -7;
constexpr float FLOAT_DEFAULT = -7.5f;
const std::string STRING_DEFAULT = "default";

TYPED_TEST(PrefsStoreContract, EachTypeReadsBackOnlyAsItself) {
  // The smallest positive float turns into zero if it is rounded anywhere on the way to storage
  // and back.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float inf = std::numeric_limits<float>::infinity();
  const Slot slots[] = {
      {"int", [](auto& s, auto& n) { s.SetInt(n, 42); }, 42, FLOAT_DEFAULT, STRING_DEFAULT},
      {"int min", [](auto& s, auto& n) { s.SetInt(n, INT32_MIN); }, INT32_MIN, FLOAT_DEFAULT, STRING_DEFAULT},
      {"int max", [](auto& s, auto& n) { s.SetInt(n, INT32_MAX); }, INT32_MAX, FLOAT_DEFAULT, STRING_DEFAULT},
      {"float", [](auto& s, auto& n) { s.SetFloat(n, 0.1f); }, INT_DEFAULT, 0.1f, STRING_DEFAULT},
      {"float tiny", [tiny](auto& s, auto& n) { s.SetFloat(n, tiny); }, INT_DEFAULT, tiny, STRING_DEFAULT},
      {"float inf", [inf](auto& s, auto& n) { s.SetFloat(n, -inf); }, INT_DEFAULT, -inf, STRING_DEFAULT},
      {"string", [](auto& s, auto& n) { s.SetString(n, "Привет, 'мир'"); }, INT_DEFAULT, FLOAT_DEFAULT, "Привет, 'мир'"},
      {"empty string", [](auto& s, auto& n) { s.SetString(n, ""); }, INT_DEFAULT, FLOAT_DEFAULT, ""},
      {"string with nul", [](auto& s, auto& n) { s.SetString(n, std::string("a\0b", 3)); }, INT_DEFAULT,
       FLOAT_DEFAULT, std::string("a\0b", 3)},
      {"retyped", [](auto& s, auto& n) { s.SetString(n, "x"); s.SetInt(n, 5); }, 5, FLOAT_DEFAULT, STRING_DEFAULT},
  };
  // All slots go into one store before the first check, so a write that disturbs another name
  // shows up too.
  for (const Slot& slot : slots) slot.write(*this->store, slot.label);
  this->CheckTwice([&](eng::PrefsStore& _s) {
    for (const Slot& slot : slots) {
      SCOPED_TRACE(slot.label);
      EXPECT_TRUE(_s.HasKey(slot.label));
      EXPECT_EQ(_s.GetInt(slot.label, INT_DEFAULT), slot.asInt);
      // An exact comparison: even 0.1f must come back as the very same float.
      EXPECT_EQ(_s.GetFloat(slot.label, FLOAT_DEFAULT), slot.asFloat);
      EXPECT_EQ(_s.GetString(slot.label, STRING_DEFAULT), slot.asString);
    }
    EXPECT_FALSE(_s.HasKey("never written"));
    EXPECT_EQ(_s.GetInt("never written", INT_DEFAULT), INT_DEFAULT);
  });
}

TYPED_TEST(PrefsStoreContract, NamesAreDataWhateverTheyContain) {
  // Quotes, SQL text, an empty name, a very long one and one with a nul inside. The last needs its
  // length of 10 spelled out, since construction from a plain literal would stop at the nul.
  const std::string names[] = {"RicochetLevel", "it's", "x'); DROP TABLE prefs;--", "\"prefs\"", "имя", "",
                               std::string("nul\0inside", 10), std::string(5000, 'n')};
  int i = 0;
  // Each name gets its own number, so if two names ended up as one key, the earlier of them would
  // read back the later number.
  for (const std::string& n : names) this->store->SetInt(n, ++i);
  this->CheckTwice([&](eng::PrefsStore& _s) {
    int expected = 0;
    for (const std::string& n : names) EXPECT_EQ(_s.GetInt(n, 0), ++expected) << n;
    EXPECT_FALSE(_s.HasKey("nul")) << "the part before a nul is another name";
  });
}

TYPED_TEST(PrefsStoreContract, DeletingRemovesOneNameOrAll) {
  eng::PrefsStore& s = *this->store;
  s.SetInt("a", 1);
  s.SetFloat("b", 2.0f);
  s.SetString("c", "3");
  s.DeleteKey("b");
  // Deleting a name that was never written must do nothing, and in particular leave the others
  // alone.
  s.DeleteKey("absent");
  this->CheckTwice([](eng::PrefsStore& _s) {
    EXPECT_TRUE(_s.HasKey("a"));
    EXPECT_FALSE(_s.HasKey("b"));
    EXPECT_EQ(_s.GetFloat("b", 9.0f), 9.0f);
    EXPECT_TRUE(_s.HasKey("c"));
  });
  // Goes through the member again because CheckTwice may have replaced the store, which leaves the
  // reference s dangling.
  this->store->DeleteAll();
  this->store->SetInt("after", 1);
  this->CheckTwice([](eng::PrefsStore& _s) {
    EXPECT_FALSE(_s.HasKey("a"));
    EXPECT_FALSE(_s.HasKey("c"));
    EXPECT_EQ(_s.GetInt("after", 0), 1);
  });
}

}  // namespace
