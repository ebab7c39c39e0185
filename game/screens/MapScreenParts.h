#pragma once
#include <string>
#include <string_view>

class ParticleSystem;

// What the map's sources share: its measures and small helpers.
namespace map_screen {

inline constexpr char kScreenName[] = "map";

// The buttons slide by this many units a second.
inline constexpr float kSlideSpeed = 300.0f;
// The play window's left edge once slid in, and the skip window's right edge.
inline constexpr float kPlayLeft = 588.0f;
inline constexpr float kSkipRight = 828.0f;
// The view inset where the flight into the cave begins.
inline constexpr float kFlightInset = -2000.0f;
// The view pulls back from this inset at this speed while the door closes.
inline constexpr float kDoorInset = 200.0f;
inline constexpr float kDoorInsetSpeed = 50.0f;
// The door starts this far up and moves this fast.
inline constexpr float kDoorDrop = 588.0f;
inline constexpr float kDoorSpeed = 500.0f;
// The camera speeds up (or slows) by this much a second, each second.
inline constexpr float kCameraPull = 50.0f;
// Entering, "camera02" sounds once the camera is this fast.
inline constexpr float kCameraRoar = 300.0f;
// One crystal lights after each such time.
inline constexpr float kCrystalTick = 0.7f;
// A letter of the story every this many seconds.
inline constexpr float kTypeTick = 0.02f;
// The locks turn this fast, up to a quarter turn.
inline constexpr float kLockTurn = 0.8f;
// A quarter turn: how far the locks turn.
inline constexpr float kQuarterTurn = 1.57079633f;
// The cave entrance's last slice stops here.
inline constexpr float kLastSliceStop = 310.0f;

// The first `letters` characters of the line, never more than it has.
inline std::string_view TypedPart(const std::string& line, int letters)
{
    return std::string_view(line).substr(0, letters > 0 ? static_cast<size_t>(letters) : 0);
}

// The effect "<name>.particle" (table name); null when its file is not in
// the data, which is logged.
ParticleSystem* LoadEffect(const char* name);

} // namespace map_screen
