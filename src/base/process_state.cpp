/*
 * Holds one process-wide flag in an atomic, so threads can set and read it without a lock.
 */
#include "base/process_state.h"

#include <atomic>

namespace {
std::atomic<bool> g_ending{false};
}

void SetProcessEnding(bool ending) { g_ending = ending; }
bool ProcessEnding() { return g_ending; }
