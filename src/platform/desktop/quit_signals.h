#pragma once

namespace tl {

// While it lives, SIGTERM, SIGINT and SIGHUP no longer end the process at once: the first one is
// noted so the game's frame loop can quit as closing the window does, saving what it saves then.
// A second signal of the same kind ends the process as before. A signal the process was started
// with ignored (SIGHUP under nohup) stays ignored. One at a time, on the main thread.
class QuitSignals {
 public:
  QuitSignals();
  // Puts back the handling the signals had before.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal that asked the game to quit, or 0 while none has.
  int received() const;
};

}  // namespace tl
