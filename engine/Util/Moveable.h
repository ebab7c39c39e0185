#pragma once
#include "engine/Util/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

class LuaObject;

// A point of a path and its place on the path's rising key scale.
struct MoveableKey {
    Vector2 value;
    float key = 0.0f;

    bool operator==(const MoveableKey&) const = default;
};

// A 2D path: points keyed by the distance travelled along the path or by
// time, a velocity along that scale, and whether it starts again after its
// last key. Update moves along it and interpolates linearly.
class Moveable {
public:
    Moveable() = default;
    // Copies, made or assigned, add the other path's keys again as steps, so
    // the copy's keys are running sums of the other's (keys 0, 10, 25 become
    // 0, 10, 35): one rule whichever way an effect's path is copied.
    Moveable(const Moveable& other) { *this = other; }
    Moveable& operator=(const Moveable& other);

    int GetSize() const { return static_cast<int>(mPath.size()); }
    // Reports "index>size (...)" past the last key; then a harmless stand-in
    // point, or key 0.
    Vector2& GetValue(uint16_t i);
    float GetKey(uint16_t i) const;

    // A point whose key is the previous key plus its distance from the
    // previous point (0 for the first).
    void AddValue(const Vector2& point);
    // A point whose key is the previous key plus step (step for the first).
    void AddValue(const Vector2& point, float step);
    // Replaces point i when there is one; the keys become distances in any case.
    void SetValue(uint16_t i, const Vector2& point);
    // Every key after the first becomes the previous key plus the distance
    // between the two points.
    void RecalcKeys();

    void SetTime(float time) { mTime = time; }
    float GetTime() const { return mTime; }
    float GetVelocity() const { return mVelocity; }
    bool IsLoop() const { return mLoop; }

    // Moves dt seconds along the path and writes the point there. False, with
    // out unchanged, when there are no keys or a path without loop is past its
    // end; a looping path gives its last point in the frame it wraps.
    bool Update(float dt, Vector2& out);

    // "Velocity", "Loop" (exactly 1 loops), and the points of "List2" {x, y}
    // as distance keys or else "List3" {x, y, step} as time keys. Read in the
    // table's own state, whose stack height stays as it was.
    void ReadScript(const LuaObject& table);
    // Runs the script file and reads its global table of that name.
    void Load(const std::string& file, const std::string& tableName);

private:
    std::vector<MoveableKey> mPath;
    float mTime = 0.0f;
    float mVelocity = 100.0f;
    bool mLoop = false;
};
