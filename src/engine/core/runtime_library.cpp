/*
 * Keeps dlopen handles in opening order, the order in which Find searches them. Handles and names
 * grow together, so error texts list just what was opened.
 */
#include "engine/core/runtime_library.h"

#include <dlfcn.h>

namespace eng {

bool RuntimeLibraries::Open(const std::vector<std::string>& _names, std::string& _why) {
  for (const std::string& name : _names) {
    // Local: their symbols stay out of the namespace everything else is resolved against.
    void* h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      // Reading dlerror clears it, so the result is kept rather than asked for twice.
      const char* e = dlerror();
      _why = e ? e : "cannot open " + name;
      // Libraries opened before this one stay searchable.
      return false;
    }
    handles.push_back(h);
    names.push_back(name);
  }
  return true;
}

void* RuntimeLibraries::Find(const char* _symbol) const {
  for (void* h : handles)
    if (void* f = dlsym(h, _symbol)) return f;
  return nullptr;
}

std::string RuntimeLibraries::Names() const {
  if (names.empty()) return "no library";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace eng
