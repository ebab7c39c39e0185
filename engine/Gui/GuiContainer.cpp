/*
 * A window built from a script table: its background, frame slices and alignment are read first,
 * then each widget sub-table goes through CreateWidget and the window owns what comes back. Each
 * update first arms the window against presses from before it was shown and passes that permission
 * to every child. It then sorts a pressed child to the front, lets only the first pressed child
 * see the mouse, and places and updates all children. Rendering draws the background, plain or as
 * a tiled nine-slice frame, then the children in their sorted order.
 */
#include "engine/Gui/GuiContainer.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiAlign.h"
#include "engine/Gui/GuiRead.h"
#include "engine/Gui/GuiWidgets.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/StringUtil.h"
#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

// Tiles beyond these counts would lie far off the screen; a frame of absurd
// size from data draws this many at most instead of looping for ever.
constexpr int kMaxTiles = 1024;

// The tiles that cover a length are the whole steps plus one for the remainder, e.g. length 100
// with step 30 gives trunc(3.33) + 1 = 4. A negative or NaN quotient gives 0, and the count is
// capped at kMaxTiles.
int TileCount(float length, float step)
{
    double count = std::trunc(static_cast<double>(length) / step) + 1.0;
    if (!(count > 0.0))
        return 0;
    return static_cast<int>(std::min(count, static_cast<double>(kMaxTiles)));
}

} // namespace

GuiContainer::GuiContainer(const std::string& name, const LuaObject& table)
{
    mName = name;
    if (!table.IsTable())
        return;
    mRead = true;
    // The window is read before its widgets so that mPosition, which SetPosition derives from
    // alignment and size, is set when the children are placed below.
    ReadWindow(table);
    ReadWidgets(table);
    // Placed at once, so the first update tests the mouse against the widgets
    // where they are drawn, not at the screen's corner.
    for (GuiElement* child : mChildren)
        child->SetPosition(mPosition);
}

GuiContainer::~GuiContainer()
{
    for (GuiElement* child : mChildren)
        delete child;
}

void GuiContainer::ReadWindow(const LuaObject& table)
{
    mBackground = ReadSprite(table, "Image");

    Vector2 pos;
    ReadPoint(table, "Pos", pos);

    Rect source;
    // The source rectangle is kept only when there is a background to apply it to; without one,
    // mSrcRect stays empty and the slices and size below derive from zeros.
    if (mBackground && ReadRect(table, "SrcRect", source)) {
        mBackground->SetSrcRect(source);
        mSrcRect = source;
    }

    LuaScript script(table.GetState());
    {
        LuaStackGuard guard(script);
        LuaObject winEx = table.GetField("WinEx");
        if (winEx.IsTable()) {
            mHasWinEx = true;
            ReadPoint(winEx, "WinSize", mWinSize);
            // Nine slices of the source rectangle with corners of AngleScrSize: for SrcRect (0, 0,
            // 64, 64) and corners (16, 16), the top-left is (0, 0, 16, 16), the top edge (16, 0,
            // 48, 16) and the centre (16, 16, 48, 48).
            if (ReadPoint(winEx, "AngleScrSize", mAngleScrSize)) {
                const float x1 = mSrcRect.x1, y1 = mSrcRect.y1, x2 = mSrcRect.x2, y2 = mSrcRect.y2;
                const float ax = mAngleScrSize.x, ay = mAngleScrSize.y;
                mFrameRects[kTopLeft] = Rect(x1, y1, x1 + ax, y1 + ay);
                mFrameRects[kTopRight] = Rect(x2 - ax, y1, x2, y1 + ay);
                mFrameRects[kBottomLeft] = Rect(x1, y2 - ay, x1 + ax, y2);
                mFrameRects[kBottomRight] = Rect(x2 - ax, y2 - ay, x2, y2);
                mFrameRects[kTop] = Rect(x1 + ax, y1, x2 - ax, y1 + ay);
                mFrameRects[kBottom] = Rect(x1 + ax, y2 - ay, x2 - ax, y2);
                mFrameRects[kLeft] = Rect(x1, y1 + ay, x1 + ax, y2 - ay);
                mFrameRects[kRight] = Rect(x2 - ax, y1 + ay, x2, y2 - ay);
                mFrameRects[kCentre] = Rect(x1 + ax, y1 + ay, x2 - ax, y2 - ay);
            }
        }
    }

    std::string word;
    if (ReadText(table, "HAlign", word))
        mAlign += HAlignFlag(word);
    if (ReadText(table, "VAlign", word))
        mAlign += VAlignFlag(word);
    // Placed last, since SetPosition needs the alignment flags and the size read above.
    SetPosition(pos);
}

void GuiContainer::ReadWidgets(const LuaObject& table)
{
    ForEachValue(table, [this](const LuaObject& value) {
        if (!value.IsTable())
            return;
        // Entries that are no table, or have no string "Type", are skipped; the type is passed on
        // lower-cased.
        std::string type;
        {
            LuaScript script(value.GetState());
            LuaStackGuard guard(script);
            LuaObject typeValue = value.GetField("Type");
            if (!typeValue.IsString())
                return;
            type = typeValue.ToString();
        }
        ToLower(type);
        if (GuiElement* widget = CreateWidget(type, value, *this))
            AddGuiElement(widget);
    });
}

void GuiContainer::SetPosition(const Vector2& point)
{
    mPosition = point;
    // Alignment uses WinSize for a frame window, else the source rectangle's size; e.g. centred
    // horizontally with width 200 at x 400, the left edge lands at 300.
    const float width = mHasWinEx ? mWinSize.x : mSrcRect.x2 - mSrcRect.x1;
    const float height = mHasWinEx ? mWinSize.y : mSrcRect.y2 - mSrcRect.y1;
    if (mAlign & kAlignCenterH)
        mPosition.x -= width * 0.5f;
    else if (mAlign & kAlignRight)
        mPosition.x -= width;
    if (mAlign & kAlignCenterV)
        mPosition.y -= height * 0.5f;
    else if (mAlign & kAlignBottom)
        mPosition.y -= height;
}

void GuiContainer::AddGuiElement(GuiElement* element)
{
    std::string key = element->GetName();
    ToLower(key);
    // The map keeps the first element of a name; a later one is reported, yet it is still appended
    // to mChildren, where it is updated, drawn and deleted.
    if (!mChildrenByName.emplace(key, element).second)
        ReportAssert(kEngineModule,
                     "Gui Element with the name " + key + " already exists. (GuiContainer::AddGuiElement)", __FILE__,
                     __LINE__);
    mChildren.push_back(element);
}

GuiElement* GuiContainer::GetGuiElement(const std::string& name) const
{
    std::string key = name;
    ToLower(key);
    auto found = mChildrenByName.find(key);
    return found == mChildrenByName.end() ? nullptr : found->second;
}

void GuiContainer::SetDisabled(bool disabled)
{
    // Every child is withdrawn on any call, when enabling as well as disabling, so a click still
    // queued for it no longer counts.
    const bool wasShown = IsShown();
    mDisabled = disabled;
    for (GuiElement* child : mChildren)
        child->Withdraw();
    OnShowChange(wasShown);
}

void GuiContainer::SetVisible(bool visible)
{
    const bool wasShown = IsShown();
    mVisible = visible;
    for (GuiElement* child : mChildren)
        child->SetVisible(visible);
    OnShowChange(wasShown);
}

void GuiContainer::OnShowChange(bool wasShown)
{
    // Only a change from not shown to shown restarts the guard, with the current present count as
    // the mark ArmPresses waits to see pass. A window that was never hidden keeps the armed state
    // it starts with.
    if (wasShown || !IsShown())
        return;
    InputManager* input = InputManager::GetSingletonPtr();
    mShownPresents = input ? input->GetPresentCount() : 0;
    mGuardStarted = false;
    mPressArmed = false;
}

void GuiContainer::ArmPresses()
{
    if (mPressArmed)
        return;
    InputManager* input = InputManager::GetSingletonPtr();
    if (!input)
        return;
    platform::Clock& clock = platform::GetClock();
    // The player sees the window once the frame that draws it has been
    // presented, which this first update after that present finds.
    if (!mGuardStarted) {
        // Stage one: no guard time can be known until a frame has been presented since the window
        // was shown.
        if (input->GetPresentCount() == mShownPresents)
            return;
        mGuardStarted = true;
        // The guard ends kPressGuard seconds after that present, counted in clock ticks; at
        // 1,000,000 ticks a second that is 250,000 ticks.
        mGuardEnd = input->GetPresentTime() +
                    std::llround(static_cast<double>(kPressGuard) * static_cast<double>(clock.Frequency()));
    }
    if (clock.Counter() < mGuardEnd)
        return;
    // A press made since the guard ended is a new one and counts; one made
    // before, or still held from before, waits for its release.
    if (input->IsMouseDown() && (!input->IsMouseClicked() || input->GetPressTime() < mGuardEnd))
        return;
    mPressArmed = true;
}

bool GuiContainer::TakesPressesNow() const
{
    const InputManager* input = InputManager::GetSingletonPtr();
    return mPressArmed && (!input || input->TakesPresses());
}

void GuiContainer::SetColour(const Colour& colour)
{
    if (mBackground)
        mBackground->SetColour(colour);
    for (GuiElement* child : mChildren)
        child->SetColour(colour);
}

void GuiContainer::SortChildren()
{
    // a goes before b when a is pressed and b is neither pressed nor disabled.
    auto before = [](const GuiElement* a, const GuiElement* b) {
        return a->IsPressed() && !b->IsPressed() && !b->IsDisabled();
    };
    // An insertion sort that moves a child only past the ones it goes before, so all other
    // children keep their order. A child that goes before the first is rotated straight to the
    // front, and the ones before it shift back by one.
    for (size_t i = 1; i < mChildren.size(); ++i) {
        GuiElement* child = mChildren[i];
        if (before(child, mChildren[0])) {
            std::rotate(mChildren.begin(), mChildren.begin() + static_cast<long>(i),
                        mChildren.begin() + static_cast<long>(i) + 1);
            continue;
        }
        size_t j = i;
        for (; j > 0 && before(child, mChildren[j - 1]); --j)
            mChildren[j] = mChildren[j - 1];
        mChildren[j] = child;
    }
}

void GuiContainer::UpdateChildren()
{
    for (GuiElement* child : mChildren) {
        child->SetPosition(mPosition);
        child->Update();
    }
}

void GuiContainer::Update()
{
    if (mDisabled)
        return;
    ArmPresses();
    // The window and all its children take presses only once it is armed; until then the button
    // counts as up for them.
    mTakesPresses = mPressArmed;
    for (GuiElement* child : mChildren)
        child->SetTakesPresses(mPressArmed);
    // While the window's own area is pressed, the window alone takes the mouse until the button is
    // let go.
    if (mPressed) {
        UpdateInput();
    } else {
        SortChildren();
        bool found = false;
        // A pressed child comes first after sorting. Once any child is pressed, the rest are reset
        // silently, so only one element reacts to the button at a time.
        for (GuiElement* child : mChildren) {
            if (found) {
                child->ResetState();
                continue;
            }
            child->UpdateInput();
            found = child->IsPressed();
        }
        if (!found)
            UpdateInput();
    }
    // Input above was tested at the children's previous positions; here each is placed at the
    // window's current position and then updated.
    UpdateChildren();
}

// Draws the frame at mPosition with size WinSize; it needs a background, which Render checks
// before calling.
void GuiContainer::RenderFrame()
{
    const float x = mPosition.x, y = mPosition.y;
    const float w = mWinSize.x, h = mWinSize.y;
    const float ax = mAngleScrSize.x, ay = mAngleScrSize.y;
    Sprite& sprite = *mBackground;
    sprite.DrawSrc(ClampToInt(x), ClampToInt(y), mFrameRects[kTopLeft]);
    sprite.DrawSrc(ClampToInt(x + w - ax), ClampToInt(y), mFrameRects[kTopRight]);
    sprite.DrawSrc(ClampToInt(x), ClampToInt(y + h - ay), mFrameRects[kBottomLeft]);
    sprite.DrawSrc(ClampToInt(x + w - ax), ClampToInt(y + h - ay), mFrameRects[kBottomRight]);

    // Edges and centre are tiled by the edges' lengths; without a length
    // there is nothing to tile.
    const float tw = mFrameRects[kTop].x2 - mFrameRects[kTop].x1;
    const float th = mFrameRects[kLeft].y2 - mFrameRects[kLeft].y1;
    if (!(tw > 0.0f) || !(th > 0.0f))
        return;
    // Tiles start at the corner width, and the count overshoots by design; the clip rectangles cut
    // the last tile off where the opposite corner begins. E.g. a width of 200 with a 32-wide top
    // edge draws trunc(6.25) + 1 = 7 tiles.
    const int nx = TileCount(w, tw);
    const int ny = TileCount(h, th);
    const Rect horizontalClip(x, y, x + w - ax, y + h);
    for (int i = 0; i < nx; ++i) {
        const float tx = x + ax + static_cast<float>(i) * tw;
        sprite.DrawClipped(tx, y, mFrameRects[kTop], horizontalClip);
        sprite.DrawClipped(tx, y + h - ay, mFrameRects[kBottom], horizontalClip);
    }
    const Rect verticalClip(x, y, x + w, y + h - ay);
    for (int j = 0; j < ny; ++j) {
        const float ty = y + ay + static_cast<float>(j) * th;
        sprite.DrawClipped(x, ty, mFrameRects[kLeft], verticalClip);
        sprite.DrawClipped(x + w - ax, ty, mFrameRects[kRight], verticalClip);
    }
    const Rect centreClip(x, y, x + w - ax, y + h - ay);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            sprite.DrawClipped(x + ax + static_cast<float>(i) * tw, y + ay + static_cast<float>(j) * th,
                               mFrameRects[kCentre], centreClip);
}

void GuiContainer::Render()
{
    // Only a window with WinEx draws the sliced frame; otherwise the background sprite draws at
    // mPosition with its own source rectangle.
    if (mBackground) {
        if (mHasWinEx)
            RenderFrame();
        else
            mBackground->DrawAt(mPosition);
    }
    for (GuiElement* child : mChildren)
        child->Render();
}
