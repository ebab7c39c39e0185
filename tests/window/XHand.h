#pragma once
// A player's hand on the X server's test pointer: moves and presses on a
// connection and a thread of their own, timed by their own clock, so that
// what the hand does between two frames stays between them however long the
// frames take.
// Include after gtest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <atomic>
#include <functional>
#include <thread>

class XHand {
public:
    ~XHand() { Join(); }

    // Runs the moves on a display connection of the hand's own.
    void Start(std::function<void(Display*)> moves)
    {
        Join();
        mDone = false;
        mThread = std::thread([this, moves = std::move(moves)] {
            if (Display* display = XOpenDisplay(nullptr)) {
                moves(display);
                XCloseDisplay(display);
            }
            mDone = true;
        });
    }
    bool Done() const { return mDone; }

private:
    void Join()
    {
        if (mThread.joinable())
            mThread.join();
    }

    std::thread mThread;
    std::atomic<bool> mDone{true};
};
