#include "platform/desktop/quit_signals.h"

#include <array>
#include <csignal>

namespace tl {
namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler only; a handler may touch nothing but a variable of this kind.
volatile std::sig_atomic_t quitSignal = 0;

std::array<struct sigaction, kQuitSignals.size()> previousActions;

extern "C" void NoteQuitSignal(int signal) {
  quitSignal = signal;
}

}  // namespace

QuitSignals::QuitSignals() {
  quitSignal = 0;
  for (size_t i = 0; i < kQuitSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler serves once: a second signal of the kind falls to the default and ends the game.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(kQuitSignals[i], nullptr, &previousActions[i]);
    const bool ignored =
        !(previousActions[i].sa_flags & SA_SIGINFO) && previousActions[i].sa_handler == SIG_IGN;
    if (!ignored) sigaction(kQuitSignals[i], &action, nullptr);
  }
}

QuitSignals::~QuitSignals() {
  for (size_t i = 0; i < kQuitSignals.size(); ++i)
    sigaction(kQuitSignals[i], &previousActions[i], nullptr);
}

int QuitSignals::received() const {
  return quitSignal;
}

}  // namespace tl
