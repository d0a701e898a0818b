#pragma once
// An Android bridge that records every call in order and answers like a device with the
// vibration plug-in (or without it, when told to).
#include <string>
#include <vector>

#include "engine/device/android_bridge.h"

class RecordingBridge : public eng::AndroidBridge {
 public:
  bool pluginPresent = true;  // false: its class opens but has no manager instance
  bool hasVibrator = true;
  std::vector<eng::AndroidCall> calls;

  eng::AndroidResult Handle(const eng::AndroidCall& _call) override {
    calls.push_back(_call);
    using K = eng::AndroidCallKind;
    const bool plugin = _call.className.find("vibration") != std::string::npos;
    switch (_call.kind) {
      case K::OPEN_CLASS:
        return eng::AndroidResult::Of(eng::AndroidObject{plugin ? 11u : 10u});
      case K::GET_STATIC_FIELD: return eng::AndroidResult::Of(eng::AndroidObject{20});
      case K::CALL_STATIC:
        if (!pluginPresent) return eng::AndroidResult::NotAvailable();
        return eng::AndroidResult::Of(eng::AndroidObject{30});
      case K::CALL:
        if (_call.returns == eng::AndroidType::BOOL) return eng::AndroidResult::Of(hasVibrator);
        return eng::AndroidResult::Of(std::monostate{});
      case K::RELEASE: return eng::AndroidResult::Of(std::monostate{});
    }
    return eng::AndroidResult::NotAvailable();
  }

  // The method calls only ("Instance", "Init", ...), in order.
  std::vector<std::string> Methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.kind == eng::AndroidCallKind::CALL || c.kind == eng::AndroidCallKind::CALL_STATIC) out.push_back(c.member);
    return out;
  }
  const eng::AndroidCall& Last() const { return calls.back(); }
};
