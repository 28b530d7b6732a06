// Worker processes: the test program started again with "--vars-worker" runs
// one of these instead of the tests, against a private area or the library.
#include <cstdio>
#include <functional>
#include <map>
#include <random>

#include "support/tovelka_dll.h"
#include "vars/env_manager.h"
#include "vars_support.h"

namespace {

using Args = std::vector<std::string>;

int Fail(const std::string& what) {
    fprintf(stderr, "worker: %s\n", what.c_str());
    return 1;
}

bool IsStressName(const std::string& name) {
    // Only the start is compared, because an enumeration also meets the names of the other
    // workers.
    return name.rfind("w", 0) == 0 || name.rfind("shared_", 0) == 0 || name.rfind("@w", 0) == 0;
}

// Mixed operations of one of several processes on one area.  Each worker
// checks its own variables (nobody else writes them: a lost update shows as a
// wrong value) and the shared ones (written by all: a torn value shows).
int Stress(const Args& a) {
    EnvManager env{StringBuffer(a[1]), StringBuffer(a[2])};
    const int index = std::stoi(a[3]);
    const long ops = std::stol(a[4]);
    std::mt19937 rng(std::stoul(a[5]));
    NamedEvent go(a[6]);
    // The store is opened before the wait, so the workers begin their operations together whatever
    // their start-up took.
    if (!go.Wait(60000)) return Fail("no start signal");

    std::map<std::string, std::string> mine;
    // The underscore keeps workers apart: without it worker 1 with k 10 and worker 11 with k 0
    // would both write "w110".
    const std::string own = "w" + std::to_string(index) + "_";
    for (long i = 0; i < ops; ++i) {
        // Out of 100 choices 30 set an own variable, 18 check one, 12 set and 12 read a shared
        // one, 10 delete, 4 set an @ name and 14 enumerate.
        int choice = static_cast<int>(rng() % 100);
        std::string k = std::to_string(rng() % 40);
        if (choice < 30) {
            std::string name = own + k, value = MakeValue(index, i, rng() % 120);
            env.Set(StringBuffer(name), StringBuffer(value));
            mine[name] = value;
        } else if (choice < 48) {
            std::string name = own + k;
            bool expected = mine.count(name) != 0;
            if (env.Exists(StringBuffer(name)) != expected) return Fail("presence of " + name);
            // mine[name] is evaluated only for a known name; otherwise operator[] would add an
            // empty entry, and later checks would expect the variable to exist.
            if (env.Get(StringBuffer(name)).str() != (expected ? mine[name] : "")) return Fail("value of " + name);
        } else if (choice < 60) {
            // The first digit of 0 to 39 is 1, 2 or 3 in 33 of 40 cases, so the workers crowd onto
            // three of the ten shared names.
            env.Set(StringBuffer("shared_" + k.substr(0, 1)), StringBuffer(MakeValue(index, i, rng() % 200)));
        } else if (choice < 72) {
            std::string v = env.Get(StringBuffer("shared_" + k.substr(0, 1))).str();
            // Empty is accepted because no worker may have set this name yet.
            if (!v.empty() && !IsWholeValue(v)) return Fail("torn shared value: " + v);
        } else if (choice < 82) {
            env.Delete(StringBuffer(own + k));
            mine.erase(own + k);
        } else if (choice < 86) {
            // The branches that read and delete own variables never pick an @ name, so its last
            // value is checked in the loop after the operations.
            std::string name = "@" + own + k.substr(0, 1), value = MakeValue(index, i, rng() % 40);
            env.Set(StringBuffer(name), StringBuffer(value));
            mine[name] = value;
        } else {
            env.Restart();
            for (int n = 0; n < 25 && env.HasMore(); ++n) {
                std::string name = env.Next().str();
                if (!name.empty() && !IsStressName(name)) return Fail("enumerated a strange name: " + name);
            }
        }
    }
    for (const auto& [name, value] : mine)
        if (env.Get(StringBuffer(name)).str() != value) return Fail("final value of " + name);
    // These values depend only on index and k, with requested lengths from 0 to 147, so they can
    // be predicted without knowing the seed.
    for (int k = 0; k < 50; ++k)
        env.Set(StringBuffer(own + "final_" + std::to_string(k)), StringBuffer(MakeValue(index, k, k * 3)));
    return 0;
}

// Takes the area's mutex and keeps it until killed.
int HoldLock(const Args& a) {
    EnvManager env{StringBuffer(a[1]), StringBuffer(a[2])};
    HeldAreaLock lock(a[1]);
    // Signalled only once the mutex is held, so whoever waits for the event can count on that. The
    // temporary closes its handle at once, so the waiting side must already have the event open or
    // the signal is lost.
    NamedEvent(a[3]).Set();
    Sleep(INFINITE);
    return 0;
}

int Set(const Args& a) {
    EnvManager env{StringBuffer(a[1]), StringBuffer(a[2])};
    env.Set(StringBuffer(a[3]), StringBuffer(a[4]));
    return 0;
}

int Expect(const Args& a) {
    EnvManager env{StringBuffer(a[1]), StringBuffer(a[2])};
    if (!env.Exists(StringBuffer(a[3]))) return Fail(a[3] + " missing");
    std::string v = env.Get(StringBuffer(a[3])).str();
    return v == a[4] ? 0 : Fail(a[3] + " is " + v);
}

int DllSet(const Args& a) { return TovelkaDll().Int("SETVAR", a[1], a[2]) == 1 ? 0 : Fail("SETVAR failed"); }

int DllExpect(const Args& a) {
    TovelkaDll dll;
    if (dll.Int("EXISTVAR", a[1]) != 1) return Fail(a[1] + " missing");
    std::string v = dll.Str("GETVAR", a[1]);
    return v == a[2] ? 0 : Fail(a[1] + " is " + v);
}

int DllExpectMissing(const Args& a) { return TovelkaDll().Int("EXISTVAR", a[1]) == 0 ? 0 : Fail(a[1] + " exists"); }

int DllDel(const Args& a) { return TovelkaDll().Int("DELVAR", a[1]) == 1 ? 0 : Fail("DELVAR failed"); }

// Ends without detaching the library, as a crash or a kill would.
int DllSetAndDie(const Args& a) {
    TovelkaDll dll;
    if (dll.Int("SETVAR", a[1], a[2]) != 1) return Fail("SETVAR failed");
    // Exit code 0 tells the starter that SETVAR returned 1. The destructor of dll does not run.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}

// RunWorker compares args with the size of the list, so a worker may index up to args - 1
// unchecked: 7 for stress covers a[0] to a[6].
struct WorkerKind {
    size_t args;  // including the kind
    std::function<int(const Args&)> run;
};

const std::map<std::string, WorkerKind>& Kinds() {
    static const std::map<std::string, WorkerKind> kinds = {
        {"stress", {7, Stress}},
        {"hold-lock", {4, HoldLock}},
        {"set", {5, Set}},
        {"expect", {5, Expect}},
        {"dll-set", {3, DllSet}},
        {"dll-expect", {3, DllExpect}},
        {"dll-expect-missing", {2, DllExpectMissing}},
        {"dll-del", {2, DllDel}},
        {"dll-set-and-die", {3, DllSetAndDie}},
    };
    return kinds;
}

}  // namespace

// Exit codes: 0 for success, 1 for a failed check, 2 for bad arguments, 3 for an exception,
// including a number std::stoi cannot read. The comma operator prints through Fail but drops its 1
// in favour of 2 or 3.
int RunWorker(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    auto kind = Kinds().find(args[0]);
    if (kind == Kinds().end() || kind->second.args != args.size()) return Fail("bad worker arguments"), 2;
    try {
        return kind->second.run(args);
    } catch (const std::exception& e) {
        return Fail(e.what()), 3;
    } catch (...) {
        return Fail("store exception"), 3;
    }
}
