#pragma once
// Whether this build can start threads. The browser build has none (a threaded module needs
// cross-origin isolation headers that a plain static host does not send), so work meant for a
// worker thread runs on the main thread there instead.
namespace eng {

bool ThreadsAvailable();

}  // namespace eng
