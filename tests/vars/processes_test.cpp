// Several real processes on one area at the same time.
#include <gtest/gtest.h>

#include <memory>

#include "vars/env_manager.h"
#include "vars_support.h"

namespace {

std::string Str(const StringBuffer& s) { return s.str(); }

}  // namespace

// Four processes set, read, delete and enumerate at once.  Each checks its own
// variables and the shared ones as it goes; afterwards the area must hold
// together with no block lost or doubly used, and every final value in place.
TEST(Processes, FourWritersKeepTheAreaWhole) {
    PrivateStore store;
    EnvManager env{StringBuffer(store.Area()), StringBuffer(store.Key())};
    const std::string go = "TovelkaTest_VarsGo_" + UniqueSuffix();
    NamedEvent start(go);
    const int workers = 4;
    std::vector<std::unique_ptr<WorkerProcess>> procs;
    for (int i = 0; i < workers; ++i)
        procs.push_back(std::make_unique<WorkerProcess>(std::vector<std::string>{
            "stress", store.Area(), store.Key(), std::to_string(i), "1500", std::to_string(1234 + i), go}));
    start.Set();
    for (int i = 0; i < workers; ++i) EXPECT_EQ(procs[i]->Wait(120000), 0) << "worker " << i;

    AreaWalk walk = WalkArea(store.Area());
    ASSERT_EQ(walk.problem, "");
    std::map<std::string, std::string> area;
    for (const auto& v : walk.vars) area[v.name] = v.value;
    for (int i = 0; i < workers; ++i)
        for (int k = 0; k < 50; ++k) {
            std::string name = "w" + std::to_string(i) + "_final_" + std::to_string(k);
            EXPECT_EQ(area[name], MakeValue(i, k, k * 3)) << name;
        }
    for (const auto& [name, value] : area) {
        if (name.rfind("shared_", 0) == 0) {
            EXPECT_TRUE(IsWholeValue(value)) << name << "=" << value;
        }
    }

    // The registry holds exactly the "@" variables of the area.
    std::map<std::string, std::string> persistent;
    for (const auto& [name, value] : area)
        if (name[0] == '@') persistent[name] = value;
    EXPECT_FALSE(persistent.empty());
    EXPECT_EQ(RegistryValues(store.Key()), persistent);
}

// A process killed while holding the mutex does not stop the others.
TEST(Processes, HolderKilledInsideTheLockDoesNotBlockOthers) {
    PrivateStore store;
    EnvManager env{StringBuffer(store.Area()), StringBuffer(store.Key())};
    env.Set(StringBuffer("before"), StringBuffer("1"));
    const std::string ready = "TovelkaTest_VarsReady_" + UniqueSuffix();
    NamedEvent held(ready);
    WorkerProcess holder({"hold-lock", store.Area(), store.Key(), ready});
    ASSERT_TRUE(held.Wait(60000));
    holder.Kill();

    WorkerProcess writer({"set", store.Area(), store.Key(), "after", "2"});
    EXPECT_EQ(writer.Wait(60000), 0);
    EXPECT_EQ(Str(env.Get(StringBuffer("before"))), "1");
    EXPECT_EQ(Str(env.Get(StringBuffer("after"))), "2");
    EXPECT_EQ(WalkArea(store.Area()).problem, "");
}

TEST(Processes, ValuesAreSeenByOtherProcessesAtOnce) {
    PrivateStore store;
    EnvManager env{StringBuffer(store.Area()), StringBuffer(store.Key())};
    env.Set(StringBuffer("from parent"), StringBuffer("親の値"));
    WorkerProcess reader({"expect", store.Area(), store.Key(), "from parent", "親の値"});
    EXPECT_EQ(reader.Wait(), 0);
    WorkerProcess writer({"set", store.Area(), store.Key(), "from child", "子の値"});
    ASSERT_EQ(writer.Wait(), 0);
    EXPECT_EQ(Str(env.Get(StringBuffer("from child"))), "子の値");
}
