#pragma once
#include "engine/Gui/GuiElement.h"

#include <map>
#include <string>
#include <vector>

class LuaObject;
class Sprite;

// A window read from a ".gui" file: a background (plain or a nine-slice
// frame), alignment, and the widgets it owns. Screens find widgets by name
// and draw the window themselves.
class GuiContainer : public GuiElement {
public:
    // Which frame rectangle is where in mFrameRects.
    enum FramePart { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTop, kBottom, kLeft, kRight, kCentre };

    // An empty window: no background, no children.
    GuiContainer() = default;
    // The window of that name read from its table, of a script that has run
    // (the manager's one run of the window's file); a value that is no table
    // leaves the window empty, and unread.
    GuiContainer(const std::string& name, const LuaObject& table);
    ~GuiContainer() override;

    // Aligns the window on the point by its flags and size.
    void SetPosition(const Vector2& point) override;
    void Update() override;
    void Render() override;
    void SetColour(const Colour& colour) override;
    void SetVisible(bool visible) override;
    // Shows or hides the window for the mouse; every child is reset silently.
    void SetDisabled(bool disabled) override;
    // A window that was disabled or hidden and is shown again (enabled and
    // visible) takes no press made before the frame that first draws it was
    // presented, nor in the quarter second after, by the platform clock,
    // however long the frames take: a click meant for what lay under it (the
    // board, the window before it) does not land on its buttons.
    static constexpr float kPressGuard = 0.25f;
    // A press that begins now reaches the widgets: the window is armed, and
    // the input drops no new press after a switch of window mode.
    bool TakesPressesNow() const;

    // Takes ownership; a name already taken is reported, and the element is
    // kept in the order but cannot be found by name.
    void AddGuiElement(GuiElement* element);
    // The child of that name, in any case; null when there is none.
    GuiElement* GetGuiElement(const std::string& name) const;
    const std::vector<GuiElement*>& GetChildren() const { return mChildren; }
    Sprite* GetSprite() const { return mBackground; }
    int GetAlign() const { return mAlign; }
    bool HasWinEx() const { return mHasWinEx; }
    // Whether the window was read from its table. One that was not (its file
    // missing, empty, broken or without it, which was reported) stands in
    // empty, with nothing to show or click: a screen opens no dialog on it.
    bool IsRead() const { return mRead; }
    const Rect& GetFrameRect(FramePart part) const { return mFrameRects[part]; }

protected:
    // The children's order: a pressed child first, for input and drawing.
    void SortChildren();
    void UpdateChildren();

    std::map<std::string, GuiElement*> mChildrenByName;
    std::vector<GuiElement*> mChildren;

private:
    void ReadWindow(const LuaObject& table);
    // Called around a change of the disabled or visible flag.
    bool IsShown() const { return !mDisabled && mVisible; }
    void OnShowChange(bool wasShown);
    void ArmPresses();
    void ReadWidgets(const LuaObject& table);
    void RenderFrame();

    bool mRead = false;
    Sprite* mBackground = nullptr;
    Rect mSrcRect;
    bool mHasWinEx = false;
    Vector2 mWinSize;
    Vector2 mAngleScrSize;
    Rect mFrameRects[9];
    int mAlign = 0;
    // The frames presented when the window was last shown; from the first
    // update after the next present on, when its guard ends by the platform
    // clock. Presses reach the widgets once the guard has ended and a press
    // made before has been let go.
    int mShownPresents = 0;
    bool mGuardStarted = true;
    int64_t mGuardEnd = 0;
    bool mPressArmed = true;
};
