/*
 * AnimSprite reads its settings from a Lua sprite table and then advances three animations on each
 * Update. The first is a texture scroll through MoveUV. The second is a frame list stepped by
 * StepFramePosition, whose current frame becomes the source rectangle. The third is at most one
 * key track (DrawEx, DrawScale or DrawClip), whose clock runs forward and then bounces, wraps or
 * holds by mType, and whose values are interpolated between the two keys around it. GetTrack picks
 * the track by the first non-empty key list in that order, and every track method asks it afresh.
 * DrawAnimated draws with the interpolated values, while the DrawFrame methods draw a chosen frame
 * directly.
 */
#include "engine/Render/AnimSprite.h"

#include "engine/Render/FramePosition.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Util/MathUtil.h"

#include <algorithm>

namespace {

// Frame counts and grid sides are 16-bit.
constexpr int kMaxFrames = 0xFFFF;

// Every value of the table that is a row of count numbers becomes a key, in
// the table's order; other values are skipped.
template <typename Key, typename Make>
void ReadKeys(const LuaObject& table, int count, std::vector<Key>& keys, Make make)
{
    // Clearing first means a table whose rows all fail leaves the list empty, which is what
    // ReadScript tests to decide whether the track exists.
    keys.clear();
    ForEachValue(table, [&](const LuaObject& entry) {
        // Eight floats is the widest row read (DrawEx), so count must not exceed 8.
        float row[8];
        if (entry.GetFloats(row, count))
            keys.push_back(make(row));
    });
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float f) { return a + (b - a) * f; }
float Lerp(float a, float b, float f) { return a + (b - a) * f; }
// The same blend for a rectangle, built from Rect's own difference, scaling and sum operators.
Rect Lerp(const Rect& a, const Rect& b, float f)
{
    Rect step = b - a;
    step *= f;
    Rect result = a;
    result += step;
    return result;
}

// The keys around time: the last key at or before it (the first when none
// is) and the one after it, and how far time lies between them.
template <typename Key>
void Bracket(const std::vector<Key>& keys, float time, size_t& i, size_t& j, float& f)
{
    // Example: keys at times 0, 2 and 5 with time 3 give i = 1, j = 2 and f = (3 - 2) / 3 ≈ 0.33.
    // A time before the first key keeps i at 0 and makes f negative.
    i = 0;
    for (size_t k = 0; k < keys.size(); ++k)
        if (keys[k].time <= time)
            i = k;
    // The last key, or a lone key, is paired with itself, so past the end the blend yields that
    // key exactly whatever f is.
    j = i + 1 < keys.size() ? i + 1 : i;
    float span = keys[j].time - keys[i].time;
    // Two bracketing keys with the same time would divide by zero; a span of 1 keeps f finite.
    if (span == 0.0f)
        span = 1.0f;
    f = (time - keys[i].time) / span;
}

} // namespace

AnimSprite::AnimSprite(const std::string& image) : Sprite(image) {}

AnimSprite::AnimSprite(const std::string& file, const std::string& table)
{
    // The table is only read inside the callback, so a missing file or table leaves the members at
    // their defaults.
    ReadTableFromFile(file, table, [this](const LuaObject& object) { ReadScript(object); });
}

AnimSprite::AnimSprite(const LuaObject& table) { ReadScript(table); }

void AnimSprite::ReadScript(const LuaObject& table)
{
    // The track clock restarts forward on every read, so a reloaded sprite begins its track at the
    // first key.
    mTimeSpeed = 1.0f;
    mTime = 0.0f;
    BaseSprite::ReadScript(table);

    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    float a = 0, b = 0;
    LuaObject moveUV = table.GetField("MoveUV");
    if (moveUV.IsTable() && moveUV.GetFloats2(a, b))
        mMoveUV.Set(a, b);

    LuaObject animation = table.GetField("Animation");
    if (animation.IsTable()) {
        // An Animation table always resets the grid to 1 by 1, so without FramesCols, FramesRows
        // or NumFrames it yields one frame covering the whole source rectangle.
        mFramesCols = 1;
        mFramesRows = 1;
        if (std::optional<double> loop = animation.GetNumber("Loop"))
            mLoop = *loop > 0;
        mSpeed = animation.GetFloat("Speed").value_or(mSpeed);
        if (std::optional<int> cols = animation.GetInt("FramesCols"))
            mFramesCols = static_cast<uint16_t>(std::clamp(*cols, 0, kMaxFrames));
        if (std::optional<int> rows = animation.GetInt("FramesRows"))
            mFramesRows = static_cast<uint16_t>(std::clamp(*rows, 0, kMaxFrames));
        // The grid's cells counted in 64 bits: two 16-bit sides overflow int.
        const int64_t cells = int64_t{mFramesCols} * int64_t{mFramesRows};
        // Example: 300 by 300 is 90000 cells, capped to 65535. A side of 0 makes the count 0, so
        // no frames are built unless NumFrames is given, even though BuildFrames treats that side
        // as 1.
        const int grid = static_cast<int>(std::min<int64_t>(cells, kMaxFrames));
        // NumFrames can only shorten the list: BuildFrames stops at the end of the grid, so a
        // larger value gives just the grid's cells.
        const int count = std::clamp(animation.GetInt("NumFrames").value_or(grid), 0, kMaxFrames);
        // The grid is cut from the source rectangle left by BaseSprite::ReadScript, which is the
        // whole image unless SrcRect was given.
        BuildFrames(mFramesCols, mFramesRows, count, GetSrcRect());

        LuaObject list = animation.GetField("FramesList");
        if (list.IsTable()) {
            // A FramesList replaces the grid frames entirely. Entries without four numbers are
            // skipped, and a list with none leaves no frames at all.
            mFrames.clear();
            ForEachValue(list, [this](const LuaObject& entry) {
                float r[4];
                if (entry.GetFloats(r, 4))
                    mFrames.emplace_back(r[0], r[1], r[2], r[3]);
            });
        }
    }

    // At most one track: DrawEx, else DrawScale, else DrawClip.
    LuaObject drawEx = table.GetField("DrawEx");
    if (drawEx.IsTable()) {
        // Type is read before the keys, so it is kept even when no row turns out usable.
        ReadType(drawEx);
        ReadKeys(drawEx, 8, mDrawExKeys, [](const float* k) {
            // Row layout: pos x, y, scale x, y, angle, offset x, y, time, matching DrawExKey's
            // member order.
            return DrawExKey{{k[0], k[1]}, {k[2], k[3]}, k[4], {k[5], k[6]}, k[7]};
        });
        // A table without a usable key leaves the current values as they are.
        if (!mDrawExKeys.empty())
            mDrawEx = mDrawExKeys.front();
    }
    // DrawScale is read only when DrawEx produced no keys. It has no Type of its own, so mType
    // keeps whatever was set before.
    if (mDrawExKeys.empty()) {
        LuaObject drawScale = table.GetField("DrawScale");
        if (drawScale.IsTable()) {
            ReadKeys(drawScale, 5, mDrawScaleKeys, [](const float* k) {
                return DrawScaleKey{{k[0], k[1]}, {k[2], k[3]}, k[4]};
            });
            if (!mDrawScaleKeys.empty())
                mDrawScale = mDrawScaleKeys.front();
        }
    }
    if (mDrawExKeys.empty() && mDrawScaleKeys.empty()) {
        LuaObject drawClip = table.GetField("DrawClip");
        if (drawClip.IsTable()) {
            ReadType(drawClip);
            ReadKeys(drawClip, 7, mDrawClipKeys, [](const float* k) {
                // Row layout: pos x, y, clip x1, y1, x2, y2, time.
                return DrawClipKey{{k[0], k[1]}, Rect(k[2], k[3], k[4], k[5]), k[6]};
            });
            if (!mDrawClipKeys.empty())
                mDrawClip = mDrawClipKeys.front();
        }
    }
}

void AnimSprite::ReadType(const LuaObject& track)
{
    if (std::optional<int> type = track.GetInt("Type"))
        mType = static_cast<uint8_t>(std::clamp(*type, 0, 0xFF));
}

void AnimSprite::BuildFrames(uint16_t columns, uint16_t rows, int count, const Rect& area)
{
    // Zero sides are treated as 1 so the cell division below is defined.
    if (columns == 0)
        columns = 1;
    if (rows == 0)
        rows = 1;
    // Cell sizes are truncated: a 100-pixel-wide area in 3 columns gives 33-pixel cells and leaves
    // the last pixel column unused.
    const int cellWidth = ClampToInt(area.x2 - area.x1) / columns;
    const int cellHeight = ClampToInt(area.y2 - area.y1) / rows;
    mFrames.clear();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Filling row by row and stopping at count means a 4 by 4 grid with count 10 gives
            // rows 0 and 1 whole plus the first two cells of row 2.
            if (static_cast<int>(mFrames.size()) >= count)
                return;
            const float x = area.x1 + static_cast<float>(c * cellWidth);
            const float y = area.y1 + static_cast<float>(r * cellHeight);
            mFrames.emplace_back(x, y, x + static_cast<float>(cellWidth), y + static_cast<float>(cellHeight));
        }
    }
}

AnimSprite::Track AnimSprite::GetTrack() const
{
    // This priority order matches ReadScript's, so the track that was read is the one that runs.
    if (!mDrawExKeys.empty())
        return Track::DrawEx;
    if (!mDrawScaleKeys.empty())
        return Track::DrawScale;
    if (!mDrawClipKeys.empty())
        return Track::DrawClip;
    return Track::None;
}

float AnimSprite::LastKeyTime() const
{
    switch (GetTrack()) {
    case Track::DrawEx:
        // This is the last key by position, which is the latest time only when the file lists keys
        // in time order.
        return mDrawExKeys.back().time;
    case Track::DrawScale:
        return mDrawScaleKeys.back().time;
    case Track::DrawClip:
        return mDrawClipKeys.back().time;
    case Track::None:
        break;
    }
    return 0.0f;
}

void AnimSprite::Update(float dt)
{
    if (mMoveUV.x != 0.0f || mMoveUV.y != 0.0f)
        MoveUV(dt * mMoveUV.x, dt * mMoveUV.y);

    if (!mFrames.empty()) {
        // Advances by dt * mSpeed frames, wrapping when looping and otherwise stopping on the
        // first or last frame.
        mFramePos = StepFramePosition(mFramePos, dt * mSpeed, mFrames.size(), mLoop);
        // The frame is the whole part of the position, clamped again into the list as a guard.
        mFrame = static_cast<uint16_t>(std::clamp(ClampToInt(mFramePos), 0, static_cast<int>(mFrames.size()) - 1));
        // SetSrcRect rewrites the texture coordinates from the frame.
        SetSrcRect(mFrames[mFrame]);
    }

    if (GetTrack() != Track::None)
        AdvanceTrack(dt);
}

void AnimSprite::AdvanceTrack(float dt)
{
    const Track track = GetTrack();
    // Back and forth: DrawEx and DrawClip of Type 0, and DrawScale always.
    const bool bounce = track == Track::DrawScale || mType == 0;
    const float last = LastKeyTime();
    // mTimeSpeed is 1 going forward, 0 while held on the last key, and -1 going back.
    mTime += dt * mTimeSpeed;
    if (mTime >= last) {
        if (bounce) {
            // Forwards, one update held on the last key, then backwards; never
            // faster backwards than forwards, however many updates take no time.
            mTimeSpeed = std::max(mTimeSpeed - 1.0f, -1.0f);
            mTime = last;
        } else if (mType == 1) {
            // Type 1 wraps to the first key, and the overshoot past the last key is dropped.
            mTime = 0.0f;
        } else if (track == Track::DrawClip && mType == 2) {
            // Type 2 clip tracks hold on the last key, which is what IsClipRunning reports. Other
            // combinations let mTime run on, and Bracket then keeps returning the last key.
            mTime = last;
        }
    }
    // mTime only goes negative on the way back of a bounce; it restarts forward from 0.
    if (mTime < 0.0f && bounce) {
        mTime = 0.0f;
        mTimeSpeed = 1.0f;
    }
    // Values are taken only after the clock is settled, so a held or wrapped time shows the
    // matching key.
    Interpolate();
}

void AnimSprite::Interpolate()
{
    size_t i = 0, j = 0;
    float f = 0.0f;
    switch (GetTrack()) {
    case Track::DrawEx: {
        Bracket(mDrawExKeys, mTime, i, j, f);
        const DrawExKey& a = mDrawExKeys[i];
        const DrawExKey& b = mDrawExKeys[j];
        mDrawEx.pos = Lerp(a.pos, b.pos, f);
        mDrawEx.scale = Lerp(a.scale, b.scale, f);
        mDrawEx.offset = Lerp(a.offset, b.offset, f);
        // Only the drawn fields are blended; mDrawEx.time keeps the first key's time.
        mDrawEx.angle = Lerp(a.angle, b.angle, f);
        break;
    }
    case Track::DrawScale: {
        Bracket(mDrawScaleKeys, mTime, i, j, f);
        mDrawScale.pos = Lerp(mDrawScaleKeys[i].pos, mDrawScaleKeys[j].pos, f);
        mDrawScale.size = Lerp(mDrawScaleKeys[i].size, mDrawScaleKeys[j].size, f);
        break;
    }
    case Track::DrawClip: {
        Bracket(mDrawClipKeys, mTime, i, j, f);
        mDrawClip.pos = Lerp(mDrawClipKeys[i].pos, mDrawClipKeys[j].pos, f);
        mDrawClip.clip = Lerp(mDrawClipKeys[i].clip, mDrawClipKeys[j].clip, f);
        break;
    }
    case Track::None:
        break;
    }
}

void AnimSprite::DrawAnimated()
{
    switch (GetTrack()) {
    case Track::DrawEx:
        DrawEx(mDrawEx.pos.x, mDrawEx.pos.y, mDrawEx.scale.x, mDrawEx.scale.y, mDrawEx.angle, mDrawEx.offset.x,
               mDrawEx.offset.y);
        break;
    case Track::DrawScale:
        // DrawScale takes whole pixels, so the blended position and size are truncated.
        DrawScale(ClampToInt(mDrawScale.pos.x), ClampToInt(mDrawScale.pos.y), ClampToInt(mDrawScale.size.x),
                  ClampToInt(mDrawScale.size.y));
        break;
    case Track::DrawClip:
        DrawClip(mDrawClip.pos.x, mDrawClip.pos.y, mDrawClip.clip);
        break;
    case Track::None:
        break;
    }
}

const Rect& AnimSprite::GetFrame(uint16_t index) const
{
    // A static empty rectangle lets the function return a reference that stays valid for any
    // index.
    static const Rect kEmpty;
    return index < mFrames.size() ? mFrames[index] : kEmpty;
}

const Rect& AnimSprite::ClampedFrame(uint16_t frame) const
{
    // Requires at least one frame, otherwise size() - 1 wraps; each caller checks first. An index
    // past the end gives the last frame.
    return mFrames[std::min<size_t>(frame, mFrames.size() - 1)];
}

void AnimSprite::DrawFrame(int x, int y, uint16_t frame)
{
    if (!mFrames.empty())
        DrawSrc(x, y, ClampedFrame(frame));
}

void AnimSprite::DrawFrameAt(const Vector2& point, uint16_t frame)
{
    DrawFrame(ClampToInt(point.x), ClampToInt(point.y), frame);
}

void AnimSprite::DrawFrameEx(float x, float y, uint16_t frame, float scaleX, float scaleY, float angle, float offsetX,
                             float offsetY)
{
    if (mFrames.empty())
        return;
    // The chosen frame stays as the source rectangle after the draw, until the next Update or
    // frame draw replaces it.
    SetSrcRect(ClampedFrame(frame));
    DrawEx(x, y, scaleX, scaleY, angle, offsetX, offsetY);
}

void AnimSprite::DrawFrameClip(float x, float y, uint16_t frame, const Rect& clip)
{
    if (mFrames.empty())
        return;
    const Rect source = ClampedFrame(frame);
    DrawClipped(x, y, source, clip);
}

bool AnimSprite::IsClipRunning() const
{
    // Only a DrawClip track of Type 2 can stop, and it stops once the clock has been held at its
    // last key.
    return !(GetTrack() == Track::DrawClip && mType == 2 && mTime >= LastKeyTime());
}

void AnimSprite::CopyFrom(const AnimSprite& source)
{
    SetBlendMode(source.GetBlendMode());
    mPosition = source.mPosition;
    // SetSrcRect turns the rectangle into texture coordinates using this sprite's texture size and
    // mirror flags.
    SetSrcRect(source.mSrcRect);
    // The colour is stored only: the vertices keep theirs until SetColour.
    mColour = source.mColour;
    mMirrorH = source.mMirrorH;
    mMirrorV = source.mMirrorV;
    // A source without frames leaves this sprite's own frames in place; the key tracks and their
    // clock are never copied.
    if (!source.mFrames.empty())
        mFrames = source.mFrames;
    mMoveUV = source.mMoveUV;
    mFrame = source.mFrame;
    mFramePos = source.mFramePos;
    mSpeed = source.mSpeed;
    mLoop = source.mLoop;
}
