#pragma once
// The bridge to the Android runtime: classes and methods called by name with typed arguments.
//
// On the desktop there is no Android runtime: the installed bridge answers every call with "not
// available" (and a debug log line). Plug-ins that need a stand-in (the desktop vibration) and
// tests (a recording fake) install their own with `AndroidBridge::Set`.
//
// Every call funnels into one virtual, `Handle`, so a fake only overrides that. Main thread only;
// every call is synchronous.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// A handle to an object (or an opened class) the bridge returned: an activity, a plug-in
// instance. Zero is no object. The bridge owns what a handle stands for until `Release`.
struct AndroidObject {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(AndroidObject, AndroidObject) = default;
};

// One argument or result. The integer widths follow the runtime's: `int32_t` is an int,
// `int64_t` a long. Arrays of longs and ints are passed by value.
using AndroidValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                                  AndroidObject, std::vector<int64_t>, std::vector<int32_t>>;

// The type a call is asked to return (VOID for methods returning nothing).
enum class AndroidType { VOID, BOOL, INT, LONG, FLOAT, DOUBLE, STRING, OBJECT };

// What a call answered. `available` is false when there is no runtime, no such class, method or
// field, or the call failed; `value` is then empty.
struct AndroidResult {
  bool available = false;
  AndroidValue value;

  static AndroidResult NotAvailable() { return {}; }
  static AndroidResult Of(AndroidValue _value) { return {true, std::move(_value)}; }

  // The value when the call succeeded and it has that type; otherwise nothing.
  template <typename T>
  std::optional<T> As() const {
    if (!available) return std::nullopt;
    if (const T* v = std::get_if<T>(&value)) return *v;
    return std::nullopt;
  }
  // Empty handle when the call failed or returned no object.
  AndroidObject Object() const { return As<AndroidObject>().value_or(AndroidObject{}); }
};

enum class AndroidCallKind {
  OPEN_CLASS,        // className; answers an OBJECT handle to the class
  GET_STATIC_FIELD,  // className, member (the field), returns
  CALL_STATIC,       // className, member (the method), returns, args
  CALL,              // object, member (the method), returns, args
  RELEASE,           // object; answers nothing
};

// One request to the runtime, as a fake records it.
struct AndroidCall {
  AndroidCallKind kind = AndroidCallKind::CALL;
  std::string className;  // OPEN_CLASS, GET_STATIC_FIELD, CALL_STATIC
  AndroidObject object;   // CALL, RELEASE
  std::string member;     // field or method name
  AndroidType returns = AndroidType::VOID;
  std::vector<AndroidValue> args;
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // Answers one request. Implementations never throw; failures are "not available".
  virtual AndroidResult Handle(const AndroidCall& _call) = 0;

  // Opens a handle to a class (fully qualified, e.g. "com.example.Player"); release it when done.
  AndroidResult OpenClass(const std::string& _className);
  // Reads a static field of a class, e.g. the player class's current activity (OBJECT).
  AndroidResult GetStaticField(const std::string& _className, const std::string& _field, AndroidType _type);
  // Calls a static method of a class by name.
  AndroidResult CallStatic(const std::string& _className, const std::string& _method, AndroidType _returns,
                           std::vector<AndroidValue> _args = {});
  // Calls a method on an object the bridge returned.
  AndroidResult Call(AndroidObject _object, const std::string& _method, AndroidType _returns,
                     std::vector<AndroidValue> _args = {});
  // Lets go of a handle; an empty handle is ignored.
  void Release(AndroidObject _object);

  // The installed bridge (the desktop one unless another was set). Never null.
  static AndroidBridge& Get();
  // Installs a bridge and returns the previous one (null when that was the desktop one);
  // null reinstalls the desktop bridge.
  static std::unique_ptr<AndroidBridge> Set(std::unique_ptr<AndroidBridge> _bridge);
};

// The desktop answer: no Android runtime, every call "not available".
class DesktopAndroidBridge final : public AndroidBridge {
 public:
  AndroidResult Handle(const AndroidCall& _call) override;
};

}  // namespace eng
