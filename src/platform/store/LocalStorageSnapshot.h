// LocalStorageSnapshot: the page's local storage as the SnapshotStorage of the save store in
// the browser. The text is one item (under `key`), so a commit replaces it in one step; the
// browser keeps it across reloads and closed tabs. Private windows and storage turned off make
// Read() fail, and the store then runs in memory. Two tabs of the game would each write their
// own whole store over the other's, so the newest tab owns the storage: Read() names this tab
// the owner (an item beside the store), and once another tab has taken it Write() refuses and
// WriteProblem() says so, the older tab then telling its player that it no longer saves. Built
// only by the browser toolchain.
#pragma once

#include "platform/store/SnapshotStorage.h"

namespace platform {

class LocalStorageSnapshot : public SnapshotStorage {
public:
    explicit LocalStorageSnapshot(std::string key) : _key(std::move(key)) {}

    std::optional<std::string> Read() override;
    bool Write(const std::string& text) override;
    std::string WriteProblem() const override;
    std::string KeepAside(const std::string& text) override;
    std::string Name() const override { return "local storage '" + _key + "'"; }

private:
    std::string OwnerKey() const { return _key + ".owner"; }

    std::string _key;
    std::string _owner; ///< this tab's mark in the owner item, set by Read
};

} // namespace platform
