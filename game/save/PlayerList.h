#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One player of "Users.dat": the name and the number n of the player's
// progress file.
struct PlayerEntry {
    std::string mName;
    int32_t mFileNumber = 0;
};

// The list of players that the profile functions read and fill: the main
// menu's profile list, or a plain list.
class PlayerList {
public:
    virtual ~PlayerList() = default;

    virtual int GetCount() const = 0;
    // The index of the selected entry.
    virtual int GetSelected() const = 0;
    // Ignored outside 0..count - 1.
    virtual void SetSelected(int index) = 0;
    // False when there is no entry of that index.
    virtual bool GetItem(int index, PlayerEntry& out) const = 0;
    // Appends the entry; equal names are allowed.
    virtual void AddItem(const PlayerEntry& entry) = 0;
    // Removes the entry of that index (none outside the list); the
    // selection becomes 0.
    virtual void RemoveItem(int index) = 0;
    // Empties the list; the selection becomes 0.
    virtual void Clear() = 0;

    // The index of the first entry of that name, told apart exactly (case
    // included); -1 when none has it.
    int Find(const std::string& name) const;
};

// A list of players in memory.
class PlayerEntryList : public PlayerList {
public:
    int GetCount() const override { return static_cast<int>(mEntries.size()); }
    int GetSelected() const override { return mSelected; }
    void SetSelected(int index) override;
    bool GetItem(int index, PlayerEntry& out) const override;
    void AddItem(const PlayerEntry& entry) override { mEntries.push_back(entry); }
    void RemoveItem(int index) override;
    void Clear() override;

    const std::vector<PlayerEntry>& Entries() const { return mEntries; }

private:
    std::vector<PlayerEntry> mEntries;
    int mSelected = 0;
};
