#pragma once
// Option flags shared by the file operations, and the outcome of one step.

namespace files {

constexpr unsigned OPT_RECURSIVE = 0x80000000u;          // whole trees (MKDIR: missing parents)
constexpr unsigned OPT_RESULTS = 0x40000000u;            // record a results list, answer the success count
constexpr unsigned OPT_NO_TO_ALL = 0x20000000u;          // answer every question "No" without showing it
constexpr unsigned OPT_CONFIRM_OVERWRITE = 0x00000001u;  // ask before overwriting
constexpr unsigned OPT_NEWER_ONLY = 0x00000002u;         // only over an older target
constexpr unsigned OPT_FORCE_OVERWRITE = 0x00000004u;    // overwrite read-only and system targets
constexpr unsigned OPT_CONFIRM_DELETE = 0x00000100u;     // ask before deleting
constexpr unsigned OPT_FORCE_DELETE = 0x00000200u;       // delete read-only and system items
constexpr unsigned OPT_RECYCLE = 0x00000400u;            // remove through the recycle bin

// Outcome bits of one step; 0 is success.  A directory step ORs its
// children's outcomes with its own.
constexpr unsigned OP_FAILED = 0x1u;
constexpr unsigned OP_CANCELLED = 0x2u;  // the user chose Cancel: the whole operation stops
constexpr unsigned OP_SKIPPED = 0x4u;    // answered No

// What a check before overwriting or deleting decided.
enum class Verdict { Proceed, Skip, Cancel, Refuse };

// The outcome of a step that did not proceed.
inline unsigned OutcomeOf(Verdict verdict) {
    switch (verdict) {
    case Verdict::Skip: return OP_SKIPPED;
    case Verdict::Cancel: return OP_CANCELLED;
    case Verdict::Refuse: return OP_FAILED;
    default: return 0;
    }
}

}  // namespace files
