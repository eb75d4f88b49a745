#pragma once
// The signals the program handles: the stops of plain mode and the file-size
// limit. In plain mode SIGINT, SIGTERM and SIGHUP do not end the program
// where it stands: the handler only notes the signal, and the plain console
// ends the program from that note at its next look (between two steps,
// before a read), after passing on what it has answered. A second such
// signal ends the program at once, even where nothing looks.

#include <csignal>

// Installs the handlers; a signal ignored when the program started (as under
// nohup, or in the background of a shell) stays ignored.
void CatchStopSignals();

// The signal that asked the program to stop, or 0. Inline: a loop looks at
// it at every turn.
namespace signals_detail {
extern volatile std::sig_atomic_t stopSignal;
}
inline int StopSignal() { return signals_detail::stopSignal; }

// The status a program stopped by `signal` ends with: 128 and the signal.
inline int StopStatus(int signal) { return 128 + signal; }

// Waits until `descriptor` has something to read (a negative descriptor: for
// nothing), until `milliseconds` have passed (negative: no limit), or until a
// stop signal comes. False when one came, before the wait or during it.
bool WaitUnlessStopped(int descriptor, int milliseconds);

// A write past the limit of a file's size fails, with EFBIG, and is reported
// as any failed write is; by default the signal would end the program.
void IgnoreFileSizeSignal();

// Forgets a stop signal and puts the default handlers back.
void ResetStopSignalsForTesting();
