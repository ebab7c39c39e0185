#pragma once
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiListItem.h"

#include <vector>

class Font;
class GuiButton;
class GuiContainer;
class GuiSlider;
class LuaObject;
class Sprite;

// A list box: rows of items with hover and selection highlights, scrolled by
// its optional buttons and slider (children of the same window) and by the
// mouse wheel. Holding the button over a row selects it.
class GuiList : public GuiElement {
public:
    // Adds its scroll buttons and slider to the window before itself.
    GuiList(const LuaObject& table, GuiContainer& window);

    void Update() override;
    void Render() override;

    // Nothing when unique and an item of that exact text exists.
    void AddItem(const std::string& text, int data, bool unique);
    void RemoveItem(int index);
    void Clear();
    int GetCount() const { return static_cast<int>(mItems.size()); }
    int GetSelected() const { return mSelected; }
    // Ignored outside 0..count - 1.
    void SetSelected(int index);
    // The selected item, or an empty item when there is none.
    const GuiListItem& GetSelectedItem() const;
    bool GetItem(int index, GuiListItem& out) const;
    // -1 when no item has that exact text.
    int FindItem(const std::string& text) const;
    // Rebuilds the visible rows, with the first row kept in range.
    void Refresh();

    int GetFirst() const { return mFirst; }
    int GetRowCount() const { return mRowCount; }
    int GetHover() const { return mHover; }
    const std::vector<GuiListItem>& GetRows() const { return mRows; }
    GuiButton* GetTopButton() const { return mTopButton; }
    GuiButton* GetBottomButton() const { return mBottomButton; }
    GuiSlider* GetSlider() const { return mSlider; }

private:
    // The first row that still fills the area: count - rows, never below 0.
    int LastFirst() const;
    void ScrollTo(int first);
    // The screen rectangle of row i of the visible rows.
    Rect RowRect(int row) const;

    GuiButton* mTopButton = nullptr;
    GuiButton* mBottomButton = nullptr;
    GuiSlider* mSlider = nullptr;
    Sprite* mSprite = nullptr;
    Font* mFont = nullptr;
    Rect mListRect;
    Rect mSrcRect;
    Rect mHoverRect;
    Rect mSelectRect;
    std::vector<GuiListItem> mItems;
    std::vector<GuiListItem> mRows;
    Vector2 mRowSize;
    int mFirst = 0;
    int mRowCount = 0;
    int mSelected = 0;
    int mHover = -1;
    float mRepeatInterval = 0.4f;
    float mRepeatTimer = 1000.0f;
};
