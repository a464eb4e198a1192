/*
 * Checks SnapshotStore, which holds typed values in memory and on Commit writes them to a
 * SnapshotStorage as one JSON text. FakeStorage is what remains between stores, and each store
 * owns a FakeSnapshot that only passes calls on to it. Open therefore acts like a page load: a new
 * store reads whatever the last successful write left. Tests set the text or make writes fail,
 * then look at the values, the counted writes and the texts put aside.
 */
#include "platform/store/SnapshotStore.h"

#include "platform/store/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace platform;
using namespace std::string_literals;
using testing_support::LogCapture;
using testing_support::ScratchFolder;

namespace {

// The page's storage as the store sees it: one text, writes that can be made to fail, and
// texts kept aside. Shared so a test can open a second store on what the first left.
struct FakeStorage {
    // An empty text is usable storage with nothing saved yet; nullopt means that there is no
    // usable storage at all.
    std::optional<std::string> text = std::string();
    bool full = false;
    std::string refusal; ///< the reason a refused write gives, when it gives one
    // Counts only the writes that went through.
    int writes = 0;
    std::vector<std::string> aside;
};

class FakeSnapshot : public SnapshotStorage {
public:
    // Keeps a reference, so the FakeStorage must outlive the store; the fixture's member outlives
    // the stores local to a test.
    explicit FakeSnapshot(FakeStorage& s) : _s(s) {}
    std::optional<std::string> Read() override { return _s.text; }
    bool Write(const std::string& text) override {
        if (_s.full) return false;
        _s.text = text;
        ++_s.writes;
        return true;
    }
    // Gives its reason as soon as full is set, before any write was tried, so a store can warn
    // early.
    std::string WriteProblem() const override { return _s.full ? _s.refusal : std::string(); }
    std::string KeepAside(const std::string& text) override {
        _s.aside.push_back(text);
        // Counted after the push, so the first text becomes "aside-1".
        return "aside-" + std::to_string(_s.aside.size());
    }
    std::string Name() const override { return "fake"; }

private:
    FakeStorage& _s;
};

class SnapshotStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SnapshotStore> Open() {
        return std::make_unique<SnapshotStore>(std::make_unique<FakeSnapshot>(storage));
    }
    FakeStorage storage;
    ScratchFolder folder;
};

TEST_F(SnapshotStoreTest, EveryTypeComesBackExactlyAfterAReopen) {
    // 0.1 has no exact binary form and denorm_min is the smallest float above zero, so digits
    // dropped in the text would show as a different value.
    const float tenth = 0.1f;
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The s suffix keeps the full length; a plain literal would end at the NUL. The last two bytes
    // are one UTF-8 character.
    const std::string awkward = "quote \" backslash \\ newline \n nul \0 end and \xC3\xA9"s;
    {
        auto store = Open();
        store->SetInt("Currency", std::numeric_limits<int>::min());
        store->SetInt("Tickets", std::numeric_limits<int>::max());
        store->SetFloat("Volume", tenth);
        store->SetFloat("Tiny", tiny);
        store->SetFloat("Negative", -1e30f);
        store->SetString("Name", awkward);
        store->Commit();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Currency"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("Tickets"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("Volume"), tenth);
    EXPECT_EQ(store->GetFloat("Tiny"), tiny);
    EXPECT_EQ(store->GetFloat("Negative"), -1e30f);
    EXPECT_EQ(store->GetString("Name"), awkward);
}

TEST_F(SnapshotStoreTest, AnIntAndAFloatOfEqualValueStayApartAndReadsOfAnotherTypeGiveTheDefault) {
    {
        auto store = Open();
        // Both values are the number 3, so the type has to be stored beside the number. A read of
        // the other type is not converted but gives the default.
        store->SetInt("Level", 3);
        store->SetFloat("Speed", 3.0f);
        store->Commit();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_EQ(store->GetFloat("Level", -1), -1);
    EXPECT_EQ(store->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(store->GetInt("Speed", -1), -1);
    EXPECT_EQ(store->GetString("Speed", "none"), "none");
}

TEST_F(SnapshotStoreTest, OnlyCommittedWritesAreStoredAndClosingCommitsTheRest) {
    auto store = Open();
    store->SetInt("Kept", 1);
    store->SetInt("Deleted", 2);
    store->Commit();
    store->DeleteKey("Deleted");
    store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
    store->SetInt("Kept", 5);
    EXPECT_TRUE(store->HasPendingWrites());
    // What a tab closed now would find on its next load.
    auto reloaded = Open();
    // The pending 5 lives only in the first store's memory; storage still has the 1 of the last
    // commit.
    EXPECT_EQ(reloaded->GetInt("Kept"), 1);
    EXPECT_FALSE(reloaded->HasKey("Deleted"));
    // Closed before the other store, so that the pending 5 is what reaches storage last.
    reloaded.reset();
    store.reset();
    EXPECT_EQ(Open()->GetInt("Kept"), 5);
}

TEST_F(SnapshotStoreTest, AFailedWriteKeepsTheChangesForTheNextCommit) {
    LogCapture log(folder);
    auto store = Open();
    storage.full = true;
    store->SetInt("Currency", 10);
    store->Commit();
    // The second refusal is there to show that the warning is not repeated, and 20 must replace 10
    // in what still waits to be written.
    store->SetInt("Currency", 20);
    store->Commit();
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(storage.writes, 0);
    EXPECT_NE(store->SavingProblem(), "") << "the player is told while writes are refused";
    storage.full = false;
    // Nothing is set again before this commit: the changes of the refused ones must still be
    // pending.
    store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->SavingProblem(), "");
    EXPECT_EQ(Open()->GetInt("Currency"), 20);
    const std::string text = log.Text();
    EXPECT_EQ(text.find("commit failed"), text.rfind("commit failed")) << "one warning per run";
}

TEST_F(SnapshotStoreTest, ARefusalWithAReasonIsWhatThePlayerIsToldUntilAWriteLands) {
    LogCapture log(folder);
    auto store = Open();
    storage.full = true;
    storage.refusal = "the game was opened in another tab";
    EXPECT_EQ(store->SavingProblem(), "the game was opened in another tab")
        << "told before a write has to fail";
    store->SetInt("Currency", 10);
    store->Commit();
    EXPECT_EQ(store->SavingProblem(), "the game was opened in another tab");
    EXPECT_NE(log.Text().find("commit failed (the game was opened in another tab)"),
              std::string::npos);
    storage.full = false;
    store->Commit();
    EXPECT_EQ(store->SavingProblem(), "");
    EXPECT_EQ(Open()->GetInt("Currency"), 10);
}

TEST_F(SnapshotStoreTest, DeleteAllEmptiesTheStoredTextToo) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->SetString("B", "b");
        store->Commit();
        // The first commit has put A and B into storage, so DeleteAll has to count as a change of
        // its own, or the next commit would leave them there to come back.
        store->DeleteAll();
        store->Commit();
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("B"));
}

TEST_F(SnapshotStoreTest, AnUnreadableTextIsKeptAsideAndAFreshStoreStarts) {
    // An object that never closes, text that is no JSON, and an array, a string and a number,
    // which are valid JSON but not an object of entries.
    const char* cases[] = {"{\"Currency\": {\"int\": 5}", "[1, 2]", "\"text\"", "not json", "42"};
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        LogCapture log(folder);
        // Empties the list of texts put aside, so each case expects exactly one, named "aside-1".
        storage = {};
        storage.text = bad;
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("Currency"));
        ASSERT_EQ(storage.aside.size(), 1u);
        EXPECT_EQ(storage.aside[0], bad);
        EXPECT_EQ(store->KeptAside(), "aside-1");
        EXPECT_NE(log.Text().find("started a fresh store"), std::string::npos);
        // The fresh store must be able to save; the bad text is already kept aside, so it may be
        // replaced.
        store->SetInt("Currency", 1);
        store->Commit();
        EXPECT_EQ(Open()->GetInt("Currency"), 1);
    }
}

TEST_F(SnapshotStoreTest, EntriesOfAnotherShapeAreSkippedAndTheRestLoads) {
    LogCapture log(folder);
    // Seven of the ten entries are bad. 1.5 is no whole number, 3000000000 is above the int
    // maximum of 2147483647, and 1e300 is far beyond a float's range of about 3.4e38. The 2 in
    // "WholeFloat" looks like an integer but counts as a float, because the entry names its type.
    storage.text = R"({
        "Good": {"int": 7},
        "Fraction": {"int": 1.5},
        "TooBig": {"int": 3000000000},
        "TwoTypes": {"int": 1, "float": 2},
        "NoType": 5,
        "UnknownType": {"bool": true},
        "FloatTooBig": {"float": 1e300},
        "StringAsNumber": {"string": 5},
        "WholeFloat": {"float": 2},
        "Text": {"string": "ok"}
    })";
    auto store = Open();
    EXPECT_EQ(store->GetInt("Good"), 7);
    EXPECT_EQ(store->GetFloat("WholeFloat"), 2.0f);
    EXPECT_EQ(store->GetString("Text"), "ok");
    for (const char* key : {"Fraction", "TooBig", "TwoTypes", "NoType", "UnknownType",
                            "FloatTooBig", "StringAsNumber"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    // Bad entries alone do not make the text unreadable, so it is not put aside.
    EXPECT_TRUE(storage.aside.empty());
    EXPECT_NE(log.Text().find("skipped 7 entries"), std::string::npos) << log.Text();
}

TEST_F(SnapshotStoreTest, WithoutUsableStorageTheStoreRunsInMemory) {
    LogCapture log(folder);
    storage.text = std::nullopt;
    auto store = Open();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_NE(store->SavingProblem(), "");
    store->SetInt("Currency", 3);
    store->Commit();
    EXPECT_EQ(store->GetInt("Currency"), 3);
    // Without storage a commit still clears the pending mark, though no write happened;
    // SavingProblem is what tells the player.
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(storage.writes, 0);
    EXPECT_NE(log.Text().find("kept in memory only"), std::string::npos);
}

} // namespace
