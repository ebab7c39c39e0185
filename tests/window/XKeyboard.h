#pragma once
// The X server's test keyboard, for tests whose code cannot include Xlib
// (its Font clashes with the engine's): a display connection of its own.

class XKeyboard {
public:
    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }
    // Puts the pointer in the window of that caption and gives it the
    // keyboard; false while there is none.
    bool Focus(const char* title);
    // A lower-case letter's key pressed and let go, as the server has it
    // when this returns.
    void Type(char letter);

private:
    void* mDisplay = nullptr;
};
