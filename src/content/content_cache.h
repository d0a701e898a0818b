#pragma once
// The content cache: sprites painted and sounds synthesised once per version of their recipes,
// kept as files in the user's cache directory so later start-ups read them instead of making
// them again. A file is named after its kind and the recipes' version (a hash of their sources,
// worked out by the build), so a changed recipe never reads an old picture; anything missing,
// damaged (each item carries a checksum) or unreadable (not a regular file, too big) is simply
// made again (with a "CONTENT:" line) and the file rewritten. Turning the cache on removes the
// temporaries of writers that were killed mid-write.
//
// Off until UseContentCache names a directory (the game does at start-up; tests leave it off).
// PaintSprites and GameSounds consult it; it is set before either runs and not changed after.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

// `$XDG_CACHE_HOME/ricochet`, else `$HOME/.cache/ricochet`, else "" (no cache).
std::string DefaultContentCacheDir();
// Turns the cache on in `_dir` ("" turns it off).
void UseContentCache(const std::string& _dir);
// Content made when the game was built and installed with it, looked up after the user's cache:
// a file there is read like a cached one (only files of the current recipes' version match), and
// what none of these folders holds is made and written to the cache. Set with UseContentCache.
void UseShippedContent(const std::vector<std::string>& _dirs);
// Where the game's own build puts that content: `<assets>/Baked` of an installed game, and the
// build tree's folder for a game run from where it was built.
std::vector<std::string> DefaultShippedContentDirs(const std::string& _assetsDir);
// The promotion clips' facts among that content (eng::ClipFacts::UseShipped).
inline constexpr const char* SHIPPED_CLIP_FACTS = "clip-facts-shipped.txt";
// The directory in use, "" when off.
const std::string& ContentCacheDir();
// The recipes' version the files are keyed by.
const char* ContentRecipesVersion();

// One named piece of cached content: its bytes as its maker laid them out.
struct CachedItem {
  std::string name;
  std::vector<uint8_t> bytes;
  uint64_t size = 0;  // read: the item's whole length in the file, however much of it `bytes` holds
};

// The items of `_kind` ("sprites", "sounds") for the current recipes, or nothing when the cache
// is off or the file is missing, of another version or damaged. Only the first `_bytesPerItem`
// bytes of each item are read (a headless run needs a picture's size, not its pixels); such items
// must not be written back, and only the items read whole have their checksums checked.
std::optional<std::vector<CachedItem>> ReadCachedContent(const std::string& _kind,
                                                         uint64_t _bytesPerItem = UINT64_MAX);
// Replaces the file of `_kind` (written aside, then renamed over it, so a reader never sees half
// a file); files of `_kind` for other versions are removed. False, with a log line, on failure.
bool WriteCachedContent(const std::string& _kind, const std::vector<CachedItem>& _items);

}  // namespace content
