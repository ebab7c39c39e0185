#pragma once
// The mouse of the X server's test device, moved and clicked on the game's
// window ("Orvanthe") as a player's would be: the benchmarks drive the game
// to the screens they measure with it. (Xlib stays out of this header: its
// names clash with the game's.)

namespace bench {

class XPointer {
public:
    XPointer();
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }

    // Clicks the point of the 800 x 600 screen as the game shows it in its
    // window (the 4:3 picture between side bars on a wider window). False
    // when there is no game window.
    bool Click(float x, float y);

private:
    void* mDisplay;
};

} // namespace bench
