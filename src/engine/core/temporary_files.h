#pragma once
// Files written aside and renamed over the real one (so a reader never sees half a file) are
// named `<final name>.tmp<process id>`: two processes writing at once never share one, and one
// left by a killed process can be told from one still being written.
#include <string>

namespace eng::TemporaryFiles {

// The name this process writes `_finalPath` aside under.
std::string NameFor(const std::string& _finalPath);
// Removes the temporary files in `_dir` (not below it) whose writer is no longer running; returns
// how many went. Errors are ignored: the files are only clutter.
int RemoveStale(const std::string& _dir);

}  // namespace eng::TemporaryFiles
