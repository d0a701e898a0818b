/*
 * Each request is packed into an AndroidCall and passed to the virtual Handle, whose answer goes
 * straight back to the caller. One process-wide slot holds the installed bridge; while it is
 * empty, Get falls back to a static desktop bridge that logs the request and reports it as not
 * available. A reference from Get is good only as long as that bridge lives, so it should not be
 * kept across a Set.
 */
#include "engine/device/android_bridge.h"

#include "engine/core/log.h"

namespace eng {
namespace {
// A function-local static is built on first use, so the slot also works when called during another
// file's static initialisation.
std::unique_ptr<AndroidBridge>& Installed() {
  static std::unique_ptr<AndroidBridge> bridge;
  return bridge;
}

// Kept outside the slot, so Set never hands it out and an empty slot can stand for it.
AndroidBridge& Desktop() {
  static DesktopAndroidBridge bridge;
  return bridge;
}
}  // namespace

AndroidResult AndroidBridge::OpenClass(const std::string& _className) {
  AndroidCall call;
  call.kind = AndroidCallKind::OPEN_CLASS;
  call.className = _className;
  call.returns = AndroidType::OBJECT;
  return Handle(call);
}

AndroidResult AndroidBridge::GetStaticField(const std::string& _className, const std::string& _field,
                                            AndroidType _type) {
  AndroidCall call;
  call.kind = AndroidCallKind::GET_STATIC_FIELD;
  call.className = _className;
  call.member = _field;
  call.returns = _type;
  return Handle(call);
}

AndroidResult AndroidBridge::CallStatic(const std::string& _className, const std::string& _method,
                                        AndroidType _returns, std::vector<AndroidValue> _args) {
  AndroidCall call;
  call.kind = AndroidCallKind::CALL_STATIC;
  call.className = _className;
  call.member = _method;
  call.returns = _returns;
  call.args = std::move(_args);
  return Handle(call);
}

AndroidResult AndroidBridge::Call(AndroidObject _object, const std::string& _method, AndroidType _returns,
                                  std::vector<AndroidValue> _args) {
  AndroidCall call;
  call.kind = AndroidCallKind::CALL;
  call.object = _object;
  call.member = _method;
  call.returns = _returns;
  call.args = std::move(_args);
  return Handle(call);
}

void AndroidBridge::Release(AndroidObject _object) {
  // Returning before Handle means a recording bridge sees no RELEASE for an empty handle.
  if (!_object) return;
  AndroidCall call;
  call.kind = AndroidCallKind::RELEASE;
  call.object = _object;
  Handle(call);
}

AndroidBridge& AndroidBridge::Get() {
  auto& installed = Installed();
  return installed ? *installed : Desktop();
}

std::unique_ptr<AndroidBridge> AndroidBridge::Set(std::unique_ptr<AndroidBridge> _bridge) {
  // Moved out first, because assigning over the slot would destroy the old bridge. Passing the
  // returned pointer to a later Set restores the earlier state, null included.
  std::unique_ptr<AndroidBridge> previous = std::move(Installed());
  Installed() = std::move(_bridge);
  return previous;
}

AndroidResult DesktopAndroidBridge::Handle(const AndroidCall& _call) {
  switch (_call.kind) {
    case AndroidCallKind::OPEN_CLASS:
      Log::Debug("ANDROID", "no Android runtime: class {} not available", _call.className);
      break;
    case AndroidCallKind::GET_STATIC_FIELD:
      Log::Debug("ANDROID", "no Android runtime: field {}.{} not available", _call.className, _call.member);
      break;
    case AndroidCallKind::CALL_STATIC:
      Log::Debug("ANDROID", "no Android runtime: {}.{}() not available", _call.className, _call.member);
      break;
    case AndroidCallKind::CALL:
      Log::Debug("ANDROID", "no Android runtime: {}() on object {} not available", _call.member, _call.object.id);
      break;
    case AndroidCallKind::RELEASE:
      break;  // nothing was ever handed out
  }
  return AndroidResult::NotAvailable();
}

}  // namespace eng
