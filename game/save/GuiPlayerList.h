#pragma once
#include "game/save/PlayerList.h"

class GuiList;

// The main menu's profile list as a list of players: each row's text is a
// name and its number the player's file number.
class GuiPlayerList : public PlayerList {
public:
    explicit GuiPlayerList(GuiList& list) : mList(list) {}

    int GetCount() const override;
    int GetSelected() const override;
    void SetSelected(int index) override;
    bool GetItem(int index, PlayerEntry& out) const override;
    void AddItem(const PlayerEntry& entry) override;
    void RemoveItem(int index) override;
    void Clear() override;

private:
    GuiList& mList;
};
