#include "platform/signals.h"

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

volatile std::sig_atomic_t signals_detail::stopSignal = 0;

namespace {

using signals_detail::stopSignal;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t caught;  // the stop signals whose handler is ours

// Only calls that are safe in a handler.
void RestoreDefaultHandlers() {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  for (int signal : kStopSignals) {
    if (sigismember(&caught, signal) == 1) sigaction(signal, &fallback, nullptr);
  }
}

void OnStopSignal(int signal) {
  if (stopSignal == 0) stopSignal = signal;
  RestoreDefaultHandlers();
}

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

void CatchStopSignals() {
  sigemptyset(&caught);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  // A write that waits (for a slow reader at the other end of a pipe) goes
  // on after the note instead of failing; the waits for input are ppoll,
  // which always returns at a signal.
  action.sa_flags = SA_RESTART;
  for (int signal : kStopSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
    sigaddset(&caught, signal);
  }
}

bool WaitUnlessStopped(int descriptor, int milliseconds) {
  // The stop signals are held back from the look at the note until ppoll
  // lets them in: one that came in between would otherwise leave a wait
  // without end.
  sigset_t unblocked;
  sigprocmask(SIG_BLOCK, &caught, &unblocked);
  const std::int64_t deadline = NowNs() + static_cast<std::int64_t>(milliseconds) * 1000000;
  pollfd wanted{descriptor, POLLIN, 0};
  while (stopSignal == 0) {
    timespec left{};
    if (milliseconds >= 0) {
      const std::int64_t ns = deadline - NowNs();
      if (ns <= 0) break;
      left = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    }
    // Another signal's handler cuts the wait short; it goes on.
    if (ppoll(&wanted, 1, milliseconds >= 0 ? &left : nullptr, &unblocked) >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &unblocked, nullptr);
  return stopSignal == 0;
}

void IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void ResetStopSignalsForTesting() {
  RestoreDefaultHandlers();
  sigemptyset(&caught);
  stopSignal = 0;
}
