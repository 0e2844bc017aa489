// The process's one self-pipe for signal handlers: a handler writes the signal's number
// into it (Forward, safe in a handler), and the loop that polls ReadFd takes them. It is
// made once and stays open for the life of the process, so that a handler never writes
// into a descriptor closed or reused meanwhile. One reader at a time: SignalEvents'
// fallback in the watcher and the Wayland saver, TermSignal in the Qt shell.
#pragma once

#include <vector>

namespace sq::linux::signal_pipe {

// Makes the pipe on the first call. False when it could not be made (no descriptors).
bool Open();
// Readable when a signal came; -1 before Open.
int ReadFd();
// From a signal handler: writes `number`, keeping errno.
void Forward(int number);
// The numbers written since the last call, in order.
std::vector<int> Take();

}  // namespace sq::linux::signal_pipe
