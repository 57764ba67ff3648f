/*
 * Checks the preference stores: typed values under text keys, single changes, and batches applied
 * as one. One set of tests runs against both the memory and the SQLite store through their common
 * interface. The rest cover what only a file can show: reopening, permissions, a foreign file, and
 * a writer process killed in the middle of its work. The last test swaps the store that the whole
 * process shares.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServicesTempDir.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/PreferencesSqlite.h"

using namespace engine;
using servicestest::TempDir;
namespace fs = std::filesystem;

namespace {

// The same contract holds for both stores.
struct Store {
    const char* name;
    // Makes a store for the given path. The memory store ignores the path.
    std::function<std::shared_ptr<Preferences>(const fs::path&)> open;
};

class PreferencesContract : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        store = GetParam().open(dir.path / "p.db");
        ASSERT_TRUE(store);
    }
    // Declared before the store, so the store is released first and the directory goes last.
    TempDir dir;
    std::shared_ptr<Preferences> store;
};

}  // namespace

TEST_P(PreferencesContract, KindsDefaultsAndDeletes) {
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "x"), "x");
    EXPECT_FALSE(store->HasKey("missing"));

    EXPECT_TRUE(store->SetInt("count", -42));
    EXPECT_TRUE(store->SetString("language", "pt-BR"));
    EXPECT_EQ(store->GetInt("count"), -42);
    EXPECT_EQ(store->GetString("language"), "pt-BR");
    // A key read as the other kind gives the fallback.
    EXPECT_EQ(store->GetString("count", "none"), "none");
    // Asking for the wrong kind neither converts nor fails; it looks the same as a missing key.
    EXPECT_EQ(store->GetInt("language", 3), 3);
    // Overwriting changes the kind.
    store->SetString("count", "");
    EXPECT_TRUE(store->HasKey("count"));
    EXPECT_EQ(store->GetString("count", "fallback"), "");

    store->DeleteKey("count");
    EXPECT_FALSE(store->HasKey("count"));
    EXPECT_TRUE(store->HasKey("language"));
    store->DeleteKey("never there");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("language"));
}

TEST_P(PreferencesContract, OddTextIsStoredLiterally) {
    // Quotes and SQL would break a statement built by joining strings, and %, _, * and ? are
    // wildcards in searches. Each text serves as a key and as part of its value.
    const std::vector<std::string> texts = {"it's",     "\"quoted\"",  "'); DROP TABLE prefs; --",
                                            "%",        "_",           "a%b_c*",
                                            "?1",       ":key",        "ação ☃ 🎉",
                                            " spaced ", "line\nbreak", std::string(10000, 'z')};
    for (const auto& t : texts) ASSERT_TRUE(store->SetString(t, t + "|v"));
    for (const auto& t : texts) EXPECT_EQ(store->GetString(t), t + "|v") << t;
    // No pattern matching and no case folding on keys.
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("IT'S"));
    // As a LIKE pattern this key would match every row and delete them all.
    store->DeleteKey("%");
    EXPECT_TRUE(store->HasKey("a%b_c*"));
}

TEST_P(PreferencesContract, ApplyMakesEveryChangeInOrder) {
    store->SetInt("a", 1);
    store->SetString("gone", "x");
    // The changes take effect in the order given: a turns from a number into text, and b is set to
    // 2 and then to 3. Deleting a key that is not there does not fail the batch.
    EXPECT_TRUE(store->Apply(PreferenceChanges()
                                 .SetString("a", "text")
                                 .SetInt("b", 2)
                                 .DeleteKey("gone")
                                 .SetInt("b", 3)
                                 .DeleteKey("never there")));
    EXPECT_EQ(store->GetString("a"), "text");
    EXPECT_EQ(store->GetInt("b"), 3);
    EXPECT_FALSE(store->HasKey("gone"));
    // An empty batch succeeds and changes nothing.
    EXPECT_TRUE(store->Apply(PreferenceChanges()));
    EXPECT_EQ(store->GetInt("b"), 3);
}

TEST_P(PreferencesContract, SafeFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            // Each thread writes its own key and reads its neighbour's, thread 3 reading k0, so
            // reads and writes overlap. With one writer per key the final value is sure to be 49.
            for (int i = 0; i < 50; ++i) {
                store->SetInt("k" + std::to_string(t), i);
                (void)store->GetInt("k" + std::to_string((t + 1) % 4));
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(store->GetInt("k" + std::to_string(t)), 49);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesContract,
    ::testing::Values(
        Store{"Memory", [](const fs::path&) { return std::make_shared<PreferencesMemory>(); }},
        Store{"Sqlite", [](const fs::path& f) { return PreferencesSqlite::Open(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesSqlite, ValuesSurviveReopenAndFileIsPrivate) {
    Log::SetConsole(false);
    TempDir dir;
    fs::path file = dir.path / "p.db";
    {
        // The inner block releases the store before the file is opened again, so the values below
        // are read back from disk.
        auto store = PreferencesSqlite::Open(file);
        ASSERT_TRUE(store);
        store->SetString("Token", "secret");
        store->SetInt("HomeConcierge", 1);
        store->SetString("gone", "x");
        // SQLite keeps recent writes in the -wal file, so values could leak from there even if the
        // main file were private.
        store->DeleteKey("gone");
        // The journal exists while the store is open and is as private.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat st {};
            fs::path f = file.string() + suffix;
            ASSERT_EQ(::stat(f.c_str(), &st), 0) << f;
            // The mask drops the file type bits; 0600 lets only the owner read and write.
            EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
        }
    }
    auto again = PreferencesSqlite::Open(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetString("Token"), "secret");
    EXPECT_EQ(again->GetInt("HomeConcierge"), 1);
    EXPECT_FALSE(again->HasKey("gone"));
}

TEST(PreferencesSqlite, ExistingLooseFileIsTightened) {
    TempDir dir;
    fs::path file = dir.path / "p.db";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    ::chmod(file.c_str(), 0644);
    // The returned store is dropped at once; opening alone has to fix the mode. SQLite takes the
    // empty file for a new database.
    ASSERT_TRUE(PreferencesSqlite::Open(file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PreferencesSqlite, NotAStoreIsRefusedAndLeftAlone) {
    Log::SetConsole(false);
    Log::ClearRing();
    TempDir dir;
    fs::path file = dir.path / "p.db";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fputs("this is not a database, not at all", f);
        std::fclose(f);
    }
    EXPECT_EQ(PreferencesSqlite::Open(file), nullptr);
    EXPECT_TRUE(Log::Contains("Preferences: cannot"));
    // The text written above is 34 bytes long, so the refused file was neither emptied nor
    // extended.
    EXPECT_EQ(fs::file_size(file), 34u);
}

// A child process writes round after round (write(store, round) is false to
// stop) and reports each round it finished; it is killed once `reports` are
// in. Gives the last round reported, or 0 when the child did not die by the kill.
template <class Write>
int KillWriterAfter(const fs::path& file, int reports, Write write) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 0;
    pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        ::close(pipeFds[0]);
        // Opened after the fork, as an SQLite connection must not be carried into a child process.
        auto store = PreferencesSqlite::Open(file);
        // Rounds count from 1, which leaves 0 free to mean failure. A round is reported only after
        // its write has returned, so a reported round is a committed one.
        for (int i = 1; store && write(*store, i); ++i)
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) break;
        ::_exit(1);
    }
    ::close(pipeFds[1]);
    int last = 0;
    // Each read waits for a report, so the kill falls while the child is busy with later rounds.
    for (int got = 0; got < reports; ++got)
        if (::read(pipeFds[0], &last, sizeof last) != static_cast<ssize_t>(sizeof last)) break;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child may have reported more rounds before it died. If 200 were read and 201 and 202 are
    // still in the pipe, the result is 202.
    int next = 0;
    while (::read(pipeFds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) last = next;
    ::close(pipeFds[0]);
    // A child that left through _exit, for instance because its store did not open, was not ended
    // by a signal and gives 0.
    return WIFSIGNALED(status) ? last : 0;
}

TEST(PreferencesSqlite, KilledWriterLeavesLastCommittedValue) {
    TempDir dir;
    fs::path file = dir.path / "p.db";
    int last = KillWriterAfter(file, 200, [](PreferencesSqlite& store, int i) {
        // Two separate commits: a kill between them leaves the new counter beside the old text, so
        // only the counter is compared below.
        return store.SetInt("counter", i) && store.SetString("text", std::string(i % 500, 'x'));
    });
    ASSERT_GT(last, 0);

    auto store = PreferencesSqlite::Open(file);
    ASSERT_TRUE(store);
    int counter = store->GetInt("counter", -1);
    // The child may have committed one more set after its last report.
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs " << last;
    // The store must also take new writes after the crash.
    EXPECT_TRUE(store->SetInt("counter", 0));
}

TEST(PreferencesSqlite, KilledWriterLeavesWholeApplies) {
    TempDir dir;
    fs::path file = dir.path / "p.db";
    // The text repeats the number and adds a run of x, so round 7 stores "7xxxxxxx". Half a batch
    // would leave a text that does not fit its number.
    int last = KillWriterAfter(file, 100, [](PreferencesSqlite& store, int i) {
        // The text goes first: on its own it would be kept under the old number.
        return store.Apply(PreferenceChanges()
                               .SetString("text", std::to_string(i) + std::string(i % 500, 'x'))
                               .SetInt("number", i));
    });
    ASSERT_GT(last, 0);

    auto store = PreferencesSqlite::Open(file);
    ASSERT_TRUE(store);
    const int number = store->GetInt("number", -1);
    EXPECT_GE(number, last);
    // The max keeps the fallback of -1 from becoming a huge string length.
    EXPECT_EQ(store->GetString("text"),
              std::to_string(number) + std::string(std::max(number, 0) % 500, 'x'));
}

TEST(Preferences, CurrentStoreIsProcessWide) {
    Log::SetConsole(false);
    auto memory = std::make_shared<PreferencesMemory>();
    Preferences::SetCurrent(memory);
    // Goes to the very object installed above, which is why the value can be read through
    // `memory`.
    Preferences::Current()->SetString("language", "en");
    EXPECT_EQ(memory->GetString("language"), "en");
    Preferences::SetCurrent(nullptr);
    Log::ClearRing();
    // With no store installed Current still gives a usable object, which holds nothing and leaves
    // a line in the log.
    EXPECT_FALSE(Preferences::Current()->HasKey("language"));
    EXPECT_TRUE(Log::Contains("No preferences store installed"));
    Preferences::SetCurrent(nullptr);
}
