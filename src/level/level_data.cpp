/*
 * Turns level files into LevelData and back, refusing a file at its first fault. Load reads the
 * JSON, passes it to FromJson for types and ranges, then to arena_check for placement, and logs
 * whichever step failed. The Reader helpers share one error string, which names the offending
 * field. ToJson writes the same layout that FromJson expects.
 */
#include "level/level_data.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "level/arena_check.h"

namespace level {

namespace {
using nlohmann::json;

// Each reader returns false with the field's path in `_error`.
struct Reader {
  // Refers to the caller's string, so the reason is already in place when FromJson returns
  // nullopt.
  std::string& error;

  // Returns false so that a check can fail and report in one statement; where an optional is due,
  // callers write `return r.Fail(...), std::nullopt`.
  bool Fail(const std::string& _path, const std::string& _why) {
    error = fmt::format("{}: {}", _path, _why);
    return false;
  }
  bool Number(const json& _j, const std::string& _path, float& _out, float _limit) {
    if (!_j.is_number()) return Fail(_path, "expected a number");
    // Checked as a double before narrowing, and `_out` is written only on success. With a limit of
    // 100, -100 passes and 100.5 is refused.
    double v = _j.get<double>();
    if (!std::isfinite(v)) return Fail(_path, "not a finite number");
    if (std::abs(v) > _limit) return Fail(_path, fmt::format("{} is outside +-{}", v, _limit));
    _out = static_cast<float>(v);
    return true;
  }
  // Fills the axes one by one, so a failure at z leaves x and y already written; callers drop the
  // whole result then. Members other than x, y and z are ignored.
  bool Vector(const json& _j, const std::string& _path, glm::vec3& _out, float _limit) {
    if (!_j.is_object()) return Fail(_path, "expected an object {x, y, z}");
    static const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      auto it = _j.find(axes[i]);
      if (it == _j.end()) return Fail(_path + "." + axes[i], "missing");
      if (!Number(*it, _path + "." + axes[i], _out[i], _limit)) return false;
    }
    return true;
  }
  // The pointer leads into `_j` and is good only while that document lives unchanged. Null means
  // the error is already set.
  const json* Field(const json& _j, const std::string& _path, const char* _name) {
    auto it = _j.find(_name);
    if (it == _j.end()) {
      // Top-level fields pass an empty path, which gives "walls" and not ".walls".
      Fail(_path.empty() ? _name : _path + "." + _name, "missing");
      return nullptr;
    }
    return &*it;
  }
  const json* List(const json& _j, const char* _name) {
    const json* l = Field(_j, "", _name);
    if (!l) return nullptr;
    if (!l->is_array()) {
      Fail(_name, "expected a list");
      return nullptr;
    }
    // Tested before any entry is read; exactly 256 entries are still accepted.
    if (l->size() > LevelData::MAX_ENTRIES) {
      Fail(_name, fmt::format("{} entries, more than {}", l->size(), LevelData::MAX_ENTRIES));
      return nullptr;
    }
    return l;
  }
};

json Vec(const glm::vec3& _v) { return json{{"x", _v.x}, {"y", _v.y}, {"z", _v.z}}; }
}  // namespace

// Checks form only: whether the ball stands inside the walls is left to Load, so other callers
// must ask arena_check themselves.
std::optional<LevelData> LevelData::FromJson(const json& _j, int _blockKindCount, std::string& _error) {
  Reader r{_error};
  if (!_j.is_object()) {
    r.Fail("(file)", "expected an object");
    return std::nullopt;
  }
  LevelData d;
  const float lim = MAX_COORDINATE;
  // Ten full turns either way, in degrees.
  const float angleLim = 3600.0f;

  const json* blocks = r.List(_j, "blocks");
  if (!blocks) return std::nullopt;
  for (size_t i = 0; i < blocks->size(); ++i) {
    const json& b = (*blocks)[i];
    std::string p = fmt::format("blocks[{}]", i);
    if (!b.is_object()) return r.Fail(p, "expected an object"), std::nullopt;
    BlockData bd;
    const json* id = r.Field(b, p, "id");
    if (!id) return std::nullopt;
    if (!id->is_number_integer()) return r.Fail(p + ".id", "expected an integer"), std::nullopt;
    long long idv = id->get<long long>();
    // Compared as long long before the cast to int; otherwise an id of 4294967296 would narrow to
    // 0 and pass as a valid kind.
    if (idv < 0 || idv >= _blockKindCount)
      return r.Fail(p + ".id", fmt::format("unknown block id {} (kinds 0..{})", idv, _blockKindCount - 1)), std::nullopt;
    bd.id = static_cast<int>(idv);
    const json* pos = r.Field(b, p, "position");
    // The rotation is looked up only if the position was found, so a second miss cannot overwrite
    // the first error. A null `rot` therefore covers both cases, and `pos` is valid wherever it is
    // dereferenced below.
    const json* rot = pos ? r.Field(b, p, "rotation") : nullptr;
    if (!rot || !r.Vector(*pos, p + ".position", bd.position, lim) ||
        !r.Vector(*rot, p + ".rotation", bd.rotation, angleLim))
      return std::nullopt;
    d.blocks.push_back(bd);
  }

  const json* skittles = r.List(_j, "skittles");
  if (!skittles) return std::nullopt;
  for (size_t i = 0; i < skittles->size(); ++i) {
    const json& s = (*skittles)[i];
    std::string p = fmt::format("skittles[{}]", i);
    if (!s.is_object()) return r.Fail(p, "expected an object"), std::nullopt;
    SkittleData sd;
    const json* pos = r.Field(s, p, "position");
    // Same chain as for blocks: `ang` is null when either field is missing.
    const json* ang = pos ? r.Field(s, p, "rotationAngle") : nullptr;
    if (!ang || !r.Vector(*pos, p + ".position", sd.position, lim) ||
        !r.Number(*ang, p + ".rotationAngle", sd.rotationAngle, angleLim))
      return std::nullopt;
    d.skittles.push_back(sd);
  }

  // Both lists have the same entry layout, and both must be present, though they may be empty.
  for (const char* name : {"walls", "blackHoles"}) {
    const json* list = r.List(_j, name);
    if (!list) return std::nullopt;
    // Wrapped in std::string because comparing two const char* would compare addresses, not text.
    auto& out = std::string(name) == "walls" ? d.walls : d.blackHoles;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& w = (*list)[i];
      std::string p = fmt::format("{}[{}]", name, i);
      if (!w.is_object()) return r.Fail(p, "expected an object"), std::nullopt;
      PosRotData pr;
      const json* pos = r.Field(w, p, "position");
      const json* rot = pos ? r.Field(w, p, "rotation") : nullptr;
      if (!rot || !r.Vector(*pos, p + ".position", pr.position, lim) ||
          !r.Vector(*rot, p + ".rotation", pr.rotation, angleLim))
        return std::nullopt;
      out.push_back(pr);
    }
  }

  const json* ball = r.Field(_j, "", "positionBall");
  if (!ball || !r.Vector(*ball, "positionBall", d.positionBall, lim)) return std::nullopt;
  const json* key = r.Field(_j, "", "positionKey");
  if (!key || !r.Vector(*key, "positionKey", d.positionKey, lim)) return std::nullopt;
  return d;
}

json LevelData::ToJson() const {
  json j;
  // Starts as an explicit array so that an empty list is written as [] and not null, which List
  // would refuse on reading.
  j["blocks"] = json::array();
  for (auto& b : blocks) j["blocks"].push_back({{"id", b.id}, {"position", Vec(b.position)}, {"rotation", Vec(b.rotation)}});
  j["skittles"] = json::array();
  for (auto& s : skittles) j["skittles"].push_back({{"position", Vec(s.position)}, {"rotationAngle", s.rotationAngle}});
  for (const char* name : {"walls", "blackHoles"}) {
    j[name] = json::array();
    for (auto& w : (std::string(name) == "walls" ? walls : blackHoles))
      j[name].push_back({{"position", Vec(w.position)}, {"rotation", Vec(w.rotation)}});
  }
  j["positionBall"] = Vec(positionBall);
  j["positionKey"] = Vec(positionKey);
  return j;
}

std::string LevelData::ResourceName(int _index) { return fmt::format("Levels/LevelData{}", _index); }

std::optional<LevelData> LevelData::Load(int _index, int _blockKindCount) {
  std::string name = ResourceName(_index);
  std::string error;
  auto j = eng::Resources::ReadJson(name, error);
  // Parsing runs only if the read gave a document; each step reports through the same `error`.
  auto data = j ? FromJson(*j, _blockKindCount, error) : std::nullopt;
  if (data) {
    // A file can be well formed and still unplayable: a ball outside the walls never comes back.
    auto problems = arena_check::CheckPlacement(*data);
    if (!problems.empty()) {
      // Only the first problem is logged; the reset sends a badly placed arena down the same path
      // as an unreadable one.
      error = problems.front();
      data.reset();
    }
  }
  if (!data) eng::Log::Error("LEVEL", "{}: {}", eng::Resources::PathOf(name), error);
  return data;
}

}  // namespace level
