/*
 * Checks that the SQLite store keeps values exactly, commits whole frames and treats a damaged
 * file differently from one it merely cannot use. Tests write through a store, close it by leaving
 * its scope, and open the path again to see what reached the disk; a RawConnection plays the other
 * process. Damaged files must be moved aside and replaced, while locked, unwritable or
 * disk-starved ones must stay as they are and the run goes on in memory. Crash and permission
 * tests fork a child, which reports through its exit status because test failures recorded there
 * would not reach the parent.
 */
#include "platform/store/SqliteStore.h"

#include "platform/core/Engine.h"
#include "platform/store/FaultyVfs.h"
#include "platform/store/ScratchFolder.h"
#include "platform/store/StoreModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <regex>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder. Stores declared inside a test are destroyed before the fixture's
// members, so they are closed by the time the folder is removed.
class SqliteStoreTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Built from folder, so it has to be declared after it.
    std::string path = folder.File("store.sqlite3");

    // Every file in the folder whose name marks a store moved aside.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        // The whole name must match, so SQLite's side files are not counted. The optional second
        // number allows for several moved files whose first number is the same.
        const std::regex name(R"(store\.corrupt-\d+(-\d+)?\.sqlite3)");
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (std::regex_match(entry.path().filename().string(), name))
                out.push_back(entry.path());
        return out;
    }
};

// A raw connection to the same file, as another process would have.
struct RawConnection {
    sqlite3* db = nullptr;
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    // Closing a null handle does nothing in SQLite, so a test may close db early and set it to
    // null.
    ~RawConnection() { sqlite3_close(db); }
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // Returns the first column of the first row, whatever the query selects. -1 means the query
    // failed or gave no row, which keeps an error apart from a real 0.
    int Count(const char* sql) {
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    }
};

} // namespace

TEST_F(SqliteStoreTest, ReadsOfAnotherTypeGiveTheDefaultBeforeAndAfterReopen) {
    // A read of the wrong type must give the caller's default, so at most one of the three
    // expected values differs from the defaults in each case.
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> write;
        int expectInt;
        float expectFloat;
        std::string expectString;
    };
    // Defaults passed to every read: -1, -1.5f, "none".
    const std::vector<Case> cases = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 7); }, 7, -1.5f, "none"},
        {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.25f); }, -1, 2.25f, "none"},
        {"string", [](KeyValueStore& s) { s.SetString("k", "7"); }, -1, -1.5f, "7"},
        {"whole float is not an int", [](KeyValueStore& s) { s.SetFloat("k", 3.0f); }, -1, 3.0f,
         "none"},
        {"int overwritten by string",
         [](KeyValueStore& s) { s.SetInt("k", 1), s.SetString("k", "x"); }, -1, -1.5f, "x"},
        {"string overwritten by float",
         [](KeyValueStore& s) { s.SetString("k", "x"), s.SetFloat("k", 0.5f); }, -1, 0.5f, "none"},
        {"absent", [](KeyValueStore&) {}, -1, -1.5f, "none"},
        {"deleted", [](KeyValueStore& s) { s.SetInt("k", 1), s.DeleteKey("k"); }, -1, -1.5f,
         "none"},
        {"deleted by DeleteAll", [](KeyValueStore& s) { s.SetInt("k", 1), s.DeleteAll(); }, -1,
         -1.5f, "none"},
        {"written after DeleteAll", [](KeyValueStore& s) { s.DeleteAll(), s.SetInt("k", 4); }, 4,
         -1.5f, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        // Runs on the live store before the commit and again after reopening, so pending values
        // and loaded ones must follow the same type rules.
        auto check = [&](const KeyValueStore& s) {
            EXPECT_EQ(s.GetInt("k", -1), c.expectInt);
            EXPECT_EQ(s.GetFloat("k", -1.5f), c.expectFloat);
            EXPECT_EQ(s.GetString("k", "none"), c.expectString);
        };
        {
            SqliteStore store(path);
            store.SetInt("other", 1); // keeps DeleteAll cases from reading an empty file as new
            c.write(store);
            check(store);
            store.Commit();
        }
        SqliteStore reopened(path);
        check(reopened);
    }
}

TEST_F(SqliteStoreTest, EdgeValuesSurviveReopenExactly) {
    // The explicit length keeps the NUL and the b; built from the literal alone the string would
    // end after a.
    const std::string withNul("a\0b", 3);
    // These two bytes cannot occur in valid UTF-8, so keys and values must pass through as raw
    // bytes.
    const std::string badUtf8 = "\xff\xfe name";
    const std::string longText(100000, 'x');
    {
        SqliteStore store(path);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        // SQLite turns a bound NaN into NULL, so this value is lost if it is stored as an ordinary
        // number.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetString("", "empty key");
        store.SetString(withNul, withNul);
        store.SetString(badUtf8, badUtf8);
        store.SetString("long", longText);
        store.SetString("blank", "");
        store.Commit();
    }
    SqliteStore s(path);
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    // NaN is not equal to itself, hence isnan; the default 0 would show that the entry was lost.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 0)));
    EXPECT_EQ(s.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(s.GetString(""), "empty key");
    EXPECT_EQ(s.GetString(withNul), withNul);
    EXPECT_FALSE(s.HasKey("a")); // the key is not cut at its NUL
    EXPECT_EQ(s.GetString(badUtf8), badUtf8);
    EXPECT_EQ(s.GetString("long"), longText);
    // An empty string is a stored value and must not be mistaken for a missing key, which would
    // give the default.
    EXPECT_TRUE(s.HasKey("blank"));
    EXPECT_EQ(s.GetString("blank", "default"), "");
}

TEST_F(SqliteStoreTest, ReopenKeepsCommittedWritesAndDestructorCommitsTheRest) {
    {
        SqliteStore store(path);
        store.SetInt("a", 1);
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.HasPendingWrites());
        store.Commit();
        EXPECT_FALSE(store.HasPendingWrites());
        // This write and the delete after it are left pending when the scope ends, so only the
        // destructor can save them.
        store.SetInt("a", 2);
        store.DeleteKey("gone");
    }
    SqliteStore s(path);
    EXPECT_EQ(s.GetInt("a"), 2);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_TRUE(s.MovedAsidePath().empty());
}

TEST_F(SqliteStoreTest, WritesAreInvisibleToOtherReadersUntilCommit) {
    SqliteStore store(path);
    store.SetInt("a", 1);
    RawConnection other(path);
    // Expecting 0 and not -1 also shows that the table exists before the first entry is committed.
    EXPECT_EQ(other.Count("SELECT count(*) FROM entries"), 0);
    store.Commit();
    EXPECT_EQ(other.Count("SELECT count(*) FROM entries"), 1);
}

TEST_F(SqliteStoreTest, StoreModuleCommitsAtTheEndOfAFrameWithWrites) {
    Engine engine;
    auto& module = engine.AddModule<StoreModule>(std::make_unique<SqliteStore>(path));
    // A frame without writes comes first; the next one must then pick up the write made between
    // frames.
    engine.Frame(0.02f);
    StoreOf(engine).SetInt("coins", 5);
    EXPECT_TRUE(module.Store().HasPendingWrites());
    engine.Frame(0.02f);
    EXPECT_FALSE(module.Store().HasPendingWrites());
    RawConnection other(path);
    // Count returns whatever integer is selected, here the stored value itself.
    EXPECT_EQ(other.Count("SELECT value FROM entries WHERE key = 'coins'"), 5);
}

// A child process writes and commits frames until it is killed at a random moment; every
// reopen must show exactly the last committed frame, with nothing of the frame in flight.
TEST_F(SqliteStoreTest, KillMidFrameLosesAtMostTheUncommittedFrame) {
    std::random_device rd;
    // The seed is shown on failure so that the same delays can be used again; it does not fix how
    // the processes are scheduled.
    const unsigned seed = rd();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int lastFrame = 0;
    for (int round = 0; round < 4; ++round) {
        // The child sends one byte after its first commit. Without that signal the kill could come
        // before anything was saved, and the check that each round gets further would fail by
        // chance.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Opened after the fork because an SQLite connection must not be carried across one.
            SqliteStore store(path);
            bool reported = false;
            // Continues after the last saved frame and has no end condition: the parent's kill
            // stops it.
            for (int frame = store.GetInt("frame") + 1;; ++frame) {
                store.SetInt("frame", frame);
                store.SetInt("k" + std::to_string(frame), frame);
                store.SetString("text", std::string(static_cast<size_t>(frame % 97), 'z'));
                store.SetFloat("half", static_cast<float>(frame) / 2);
                // Frame 10 deletes k5, frame 20 deletes k15, so deletes have to survive the kill
                // together with the writes of their frame.
                if (frame % 10 == 0) store.DeleteKey("k" + std::to_string(frame - 5));
                store.Commit();
                if (!reported) {
                    char byte = 1;
                    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
                    reported = true;
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // instead of blocking.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 150000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died from the signal; an ordinary exit means it failed by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        SqliteStore store(path);
        ASSERT_TRUE(store.MovedAsidePath().empty());
        const int frame = store.GetInt("frame");
        SCOPED_TRACE("round " + std::to_string(round) + " frame " + std::to_string(frame));
        // Each child confirms at least one new commit, so the frame number must have grown since
        // the last round.
        ASSERT_GE(frame, lastFrame + 1);
        EXPECT_EQ(store.GetString("text"), std::string(static_cast<size_t>(frame % 97), 'z'));
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(frame) / 2);
        EXPECT_FALSE(store.HasKey("k" + std::to_string(frame + 1)));
        for (int k = 1; k <= frame; ++k) {
            // The parent works out the deletes again: k5 is gone once frame 10 is saved, but must
            // still be there at frame 9.
            const bool deleted = (k + 5) % 10 == 0 && k + 5 <= frame;
            ASSERT_EQ(store.HasKey("k" + std::to_string(k)), !deleted) << "k" << k;
            if (!deleted) {
                ASSERT_EQ(store.GetInt("k" + std::to_string(k)), k);
            }
        }
        lastFrame = frame;
    }
}

// A fresh file is set up without waiting for the disk; an existing one is opened without
// writing. Either way the run's own commits are synced again at the checkpoint of the close.
TEST_F(SqliteStoreTest, FreshFileIsSetUpWithoutSyncsAndLaterCheckpointsStillSync) {
    // The first Get() registers the VFS with SQLite, so it has to come before a store asks for it
    // by name. The object is shared by the tests in this process, which is why the counter is
    // reset in each round.
    auto& vfs = testing_support::FaultyVfs::Get();
    SqliteStore::Options options;
    options.vfs = testing_support::FaultyVfs::Name;
    int coins = 0;
    for (const char* round : {"fresh", "existing"}) {
        SCOPED_TRACE(round);
        vfs.syncs = 0;
        {
            SqliteStore store(path, options);
            // Opening must cause no sync in either round, whether the file is new or already
            // there.
            EXPECT_EQ(vfs.syncs, 0);
            store.SetInt("coins", ++coins);
            store.Commit();
        }
        EXPECT_GT(vfs.syncs, 0) << "the checkpoint at close must reach the disk";
        EXPECT_EQ(SqliteStore(path).GetInt("coins"), coins);
    }
}

// A process killed at any moment of a fresh file's set-up leaves a file that opens as a store.
TEST_F(SqliteStoreTest, KillDuringFreshSetUpLeavesAStoreThatOpens) {
    std::random_device rd;
    const unsigned seed = rd();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 8; ++round) {
        // A killed process cannot remove its side files, and an old log must not be paired with
        // the next round's new file.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            fs::remove(path + suffix);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SqliteStore store(path);
            store.SetInt("coins", 3);
            store.Commit();
            ::_exit(0);
        }
        // At most 4 ms, to hit the set-up itself. The child may also finish first, so its exit
        // status is not checked.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        SCOPED_TRACE("round " + std::to_string(round));
        SqliteStore store(path);
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_TRUE(store.SavingProblem().empty()) << store.SavingProblem();
        const int coins = store.GetInt("coins");
        // The kill fell either before the commit or after it; a commit is all or nothing, so no
        // other value can appear.
        EXPECT_TRUE(coins == 0 || coins == 3) << coins;
    }
}

TEST_F(SqliteStoreTest, BadFileIsMovedAsideAndAFreshStoreStarted) {
    auto validStore = [&](int keys) {
        {
            SqliteStore s(path);
            for (int i = 0; i < keys; ++i)
                s.SetString("key" + std::to_string(i), std::string(64, 'v'));
        } // closing the last connection folds the log into the main file
        // The cases below damage the main file only, which proves nothing if a log could still
        // supply the contents.
        ASSERT_FALSE(fs::exists(path + "-wal"));
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [&] {
             // A fixed seed gives the same garbage on each run.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(rng());
             WriteFile(path, bytes);
         }},
        {"text file", [&] { WriteFile(path, "not a database at all\n"); }},
        {"truncated store",
         [&] {
             validStore(2000);
             // The header survives, so the damage shows only in the pages that are now missing.
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
        {"damaged page",
         [&] {
             validStore(2000);
             std::string bytes = ReadFile(path);
             // Overwrites bytes 12288 to 12487 and leaves the file header whole. The 2000 keys
             // make the file large enough to reach this far.
             for (size_t i = 4096 * 3; i < 4096 * 3 + 200; ++i)
                 bytes[i] = '\x5a';
             WriteFile(path, bytes);
         }},
        {"database of another layout",
         [&] {
             RawConnection raw(path);
             // The table has the expected name but lacks the key and value columns, so a sound
             // database can still be the wrong one.
             raw.Exec("CREATE TABLE entries(a, b)");
         }},
        {"directory in its place",
         [&] {
             fs::create_directory(path);
             WriteFile(path + "/inside", "kept");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of the previous case would break the check for exactly one moved file.
        // remove_all is needed because one of them may be a directory.
        for (const auto& p : MovedAside())
            fs::remove_all(p);
        fs::remove_all(path);
        c.make();
        const bool wasDirectory = fs::is_directory(path);
        const std::string before = wasDirectory ? "" : ReadFile(path);
        {
            LogCapture log(folder);
            SqliteStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key0"));
            EXPECT_NE(log.Text().find("warning"), std::string::npos);
            EXPECT_NE(log.Text().find("moved to"), std::string::npos);
            ASSERT_EQ(MovedAside().size(), 1u);
            EXPECT_EQ(store.MovedAsidePath(), MovedAside()[0].string());
            EXPECT_NE(store.Notice().find(store.MovedAsidePath()), std::string::npos)
                << "the player is told where the old save is";
            if (wasDirectory) {
                EXPECT_EQ(ReadFile(store.MovedAsidePath() + "/inside"), "kept");
            } else {
                // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of
                // binary data.
                EXPECT_TRUE(ReadFile(store.MovedAsidePath()) == before) << "moved file differs";
            }
            store.SetInt("fresh", 1);
        }
        // The second open finds a healthy file, so the notice must be gone and the write saved by
        // the destructor must be there.
        SqliteStore reopened(path);
        EXPECT_TRUE(reopened.MovedAsidePath().empty());
        EXPECT_TRUE(reopened.Notice().empty());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

TEST_F(SqliteStoreTest, HealthyFileThatTheDiskFailsIsLeftAsItIsAndTheRunDoesNotSave) {
    auto& vfs = testing_support::FaultyVfs::Get();
    struct Case {
        const char* name;
        bool full, failOpen;
        bool readable; ///< the entries still reach this run
    };
    // With a full disk reads still work, so the run sees 9; when the open itself fails it starts
    // from the default 0.
    const Case cases[] = {
        {"full disk", true, false, true},
        {"open fails", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        {
            SqliteStore s(path);
            s.SetInt("progress", 9);
            for (int i = 0; i < 300; ++i)
                s.SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
        // Read after the store has closed, when its entries are in the main file and not in a log.
        const std::string before = ReadFile(path);
        {
            LogCapture log(folder);
            vfs.full = c.full;
            vfs.failOpen = c.failOpen;
            SqliteStore::Options options;
            options.vfs = testing_support::FaultyVfs::Name;
            SqliteStore store(path, options);
            EXPECT_EQ(store.GetInt("progress"), c.readable ? 9 : 0);
            store.SetInt("progress", 10);
            store.Commit();
            EXPECT_EQ(store.GetInt("progress"), 10) << "the run goes on";
            EXPECT_FALSE(store.SavingProblem().empty()) << "the run must say it is not saving";
            EXPECT_TRUE(store.MovedAsidePath().empty());
            EXPECT_TRUE(store.Notice().empty());
            EXPECT_EQ(log.Text().find("moving it aside"), std::string::npos) << log.Text();
            // Lifted while the store is still open, so its destructor runs on a working disk and
            // must still not write the 10. It also keeps the faults from leaking into later tests.
            vfs.full = vfs.failOpen = false;
        }
        EXPECT_TRUE(ReadFile(path) == before) << "the save file was changed";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename() != "capture.log")
                names.push_back(entry.path().filename().string());
        // The list also rules out side files and moved copies; only the log made by this test is
        // left out of it.
        EXPECT_EQ(names, std::vector<std::string>{"store.sqlite3"});
        EXPECT_EQ(SqliteStore(path).GetInt("progress"), 9);
    }
}

TEST_F(SqliteStoreTest, FullFileSystemAtStartLeavesTheSaveByteIdentical) {
    // A small file system of its own, mounted in a private mount namespace of a child process.
    const fs::path disk = folder.Path() / "disk";
    fs::create_directory(disk);
    const std::string store = (disk / "store.sqlite3").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Private propagation keeps the mount invisible to the parent, and it disappears with the
        // child. All this needs privileges, so exit code 20 makes the parent skip the test.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
            ::_exit(20);
        Log::SetQuiet(true);
        {
            SqliteStore s(store);
            s.SetInt("progress", 9);
            for (int i = 0; i < 200; ++i)
                s.SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
        {
            // Fill every block that is left.
            std::ofstream filler(disk / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Writes until the stream fails, which comes soon on a 256 KB disk.
            while (filler.write(block.data(), block.size()))
                ;
        }
        const std::string before = ReadFile(store);
        {
            // The inner scope closes the store before the file is compared, so a write made while
            // closing would be noticed too.
            SqliteStore s(store);
            if (!s.MovedAsidePath().empty()) ::_exit(10);
            if (s.GetInt("progress") != 9) ::_exit(11);
            s.SetInt("progress", 10);
            s.Commit();
            if (s.SavingProblem().empty()) ::_exit(12);
        }
        if (ReadFile(store) != before) ::_exit(13);
        for (const auto& entry : fs::directory_iterator(disk))
            if (entry.path().filename() != "store.sqlite3" && entry.path().filename() != "filler")
                ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed has no exit code to interpret, so a normal exit is required first.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 20) GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: moved aside, 11: entries not read, 12: not said, 13: file changed, 14: files added";
}

TEST_F(SqliteStoreTest, SecondBadFileDoesNotOverwriteTheFirstMovedAside) {
    LogCapture log(folder);
    WriteFile(path, "first bad file");
    // The temporary store is destroyed at the end of the statement, so the file is closed before
    // the next line overwrites it.
    std::string first = SqliteStore(path).MovedAsidePath();
    WriteFile(path, "second bad file");
    std::string second = SqliteStore(path).MovedAsidePath();
    ASSERT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "first bad file");
    EXPECT_EQ(ReadFile(second), "second bad file");
}

TEST_F(SqliteStoreTest, StoreLockedByAnotherProcessIsNotMovedAside) {
    {
        SqliteStore s(path);
        s.SetInt("progress", 9);
    }
    RawConnection other(path);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; exclusive locking mode shuts the
    // store out completely.
    ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    {
        LogCapture log(folder);
        SqliteStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_NE(log.Text().find("memory only"), std::string::npos);
        store.SetInt("progress", 10); // still readable for this run
        EXPECT_EQ(store.GetInt("progress"), 10);
    }
    other.Exec("COMMIT; PRAGMA locking_mode=NORMAL");
    // The lock has to be gone before the store is opened again. Setting db to null stops the
    // destructor from closing the handle twice.
    sqlite3_close(other.db);
    other.db = nullptr;
    // 9 and not 10: the value set during the locked run stayed in memory and was not saved later.
    EXPECT_EQ(SqliteStore(path).GetInt("progress"), 9);
}

TEST_F(SqliteStoreTest, WriteThatFailsWhileLockedIsWrittenByALaterCommit) {
    LogCapture log(folder);
    SqliteStore store(path);
    store.SetInt("before", 1);
    store.Commit();
    {
        RawConnection other(path);
        // Takes only the write lock, so the open store can still be used but its commit cannot go
        // through.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store.SetInt("during", 2);
        store.DeleteKey("before");
        store.Commit();
        EXPECT_TRUE(store.HasPendingWrites()); // not reported as done
        EXPECT_EQ(store.GetInt("during"), 2);
        other.Exec("ROLLBACK");
    }
    EXPECT_NE(log.Text().find("retrying"), std::string::npos);
    store.SetInt("after", 3);
    // This commit must carry the set and the delete that failed earlier along with the new write.
    store.Commit();
    EXPECT_FALSE(store.HasPendingWrites());
    SqliteStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("before"));
    EXPECT_EQ(reopened.GetInt("during"), 2);
    EXPECT_EQ(reopened.GetInt("after"), 3);
}

TEST_F(SqliteStoreTest, UnusablePathKeepsValuesInMemoryWithAWarning) {
    LogCapture log(folder);
    SqliteStore store(folder.File("missing/folder/store.sqlite3"));
    EXPECT_FALSE(store.IsPersistent());
    store.SetFloat("f", 1.5f);
    store.Commit();
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    // A store in memory only has nothing to retry, so it reports no pending writes, unlike the
    // locked store above, which keeps them.
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_NE(log.Text().find("memory only"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.File("missing")));
}

TEST_F(SqliteStoreTest, StoreThatCannotBeWrittenIsReadAndLeftUntouched) {
    // Permissions do not bind root, so the store is opened by a child that runs as nobody.
    struct Case {
        const char* name;
        fs::perms file, dir;
    };
    // In the first case the folder is writable, so moving the file aside would be possible and
    // must not happen. In the second the file is writable, but no side file can be created next to
    // it.
    const Case cases[] = {
        {"read-only file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         fs::perms::all},
        {"read-only folder",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::others_read,
         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
             fs::perms::others_read | fs::perms::others_exec},
    };
    // mkdtemp creates the folder for its owner alone; without these rights the other user could
    // not reach the store at all.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = folder.Path() / c.name;
        const std::string store = (dir / "store.sqlite3").string();
        fs::create_directories(dir);
        {
            SqliteStore s(store);
            s.SetInt("progress", 9);
            s.SetString("quest", "Q7");
        }
        const std::string before = ReadFile(store);
        fs::permissions(store, c.file);
        fs::permissions(dir, c.dir);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is changed first because a process that has given up root may no longer do
            // so. Without root no switch is needed, as permissions already apply.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(20);
            Log::SetQuiet(true);
            SqliteStore s(store);
            if (s.GetInt("progress") != 9 || s.GetString("quest") != "Q7") ::_exit(10);
            if (s.SavingProblem().empty()) ::_exit(11);
            s.SetInt("progress", 10); // this run goes on in memory
            s.Commit();
            if (s.GetInt("progress") != 10) ::_exit(12);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Restored before any check can end the test, so that the scratch folder can still be
        // deleted.
        fs::permissions(dir, fs::perms::all);
        fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 20) GTEST_SKIP() << "cannot switch to user nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: entries not read, 11: no warning, 12: write lost";

        EXPECT_EQ(ReadFile(store), before) << "the file was changed";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // Just the one name may remain, which rules out a log, a moved copy or a replacement file.
        EXPECT_EQ(names, std::vector<std::string>{"store.sqlite3"}) << "moved aside or added to";
        EXPECT_EQ(SqliteStore(store).GetInt("progress"), 9);
    }
}
