#pragma once
// What opening a clip learns (picture size, rate, length, pictures), kept in one small file of
// the cache directory so a later start-up knows its clips without opening them: the video
// libraries are then loaded only when a picture is first decoded, and never in a run that
// decodes none. An entry holds while its file keeps its size and modification time; anything
// else (a missing or damaged cache file, another library version) just opens the clip again.
//
// Off until UseCacheDir names a directory (the game does at start-up; tests leave it off).
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng::ClipFacts {

struct Facts {
  int width = 0, height = 0;  // pixels
  double frameRate = 0.0;     // pictures per second
  double length = 0.0;        // seconds, to the end of the last picture
  long long frameCount = 0;
};

// Turns the cache on in `_dir` ("" turns it off) and forgets what was read from the last one.
void UseCacheDir(const std::string& _dir);
// The facts kept for `_path`, when they are still the file's.
std::optional<Facts> Find(const std::string& _path);
// Keeps `_facts` for `_path` as the file is now (rewrites the cache file; a log line on failure).
void Keep(const std::string& _path, const Facts& _facts);

// Facts made when the game was built and shipped with it, for a first start-up with an empty
// cache: found by the clip's file name and matched by its size and the hash of its bytes (an
// installed file has a new modification time, the same bytes). "" (or a missing file) turns them off.
void UseShipped(const std::string& _file);
// Writes such a file for the clips `_clips` (path and facts). False, with a log line, on failure.
bool WriteShipped(const std::string& _file, const std::vector<std::pair<std::string, Facts>>& _clips);

}  // namespace eng::ClipFacts
