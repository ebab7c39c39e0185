/*
 * Shows an error box with OK and Cancel, either through a replaceable sink or through SDL's
 * message box, and turns SDL's answer into the MessageBoxResult codes.
 */
#include "platform/messagebox/MessageBox.h"

#include <SDL.h>

namespace platform {

namespace {

MessageBoxSink& Sink()
{
    // Starts empty; SetMessageBoxSink overwrites it in place.
    static MessageBoxSink sink;
    return sink;
}

int ShowSystemBox(const std::string& text, const std::string& caption)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kMessageBoxOk, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kMessageBoxCancel, "Cancel"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.window = nullptr;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    // Starting value only; SystemBoxAnswer ignores it when the box was not shown.
    int pressed = kMessageBoxOk;
    bool shown = SDL_ShowMessageBox(&data, &pressed) == 0;
    return SystemBoxAnswer(shown, pressed);
}

} // namespace

int SystemBoxAnswer(bool shown, int pressed)
{
    if (!shown)
        return kMessageBoxOk; // no display: carry on as if OK was pressed
    // Closed with the window's close box: no button, which counts as Cancel.
    return pressed < 0 ? kMessageBoxCancel : pressed;
}

int ShowErrorBox(const std::string& text, const std::string& caption)
{
    // An empty sink tests false, so the SDL box shows until one is set.
    if (Sink())
        return Sink()(text, caption);
    return ShowSystemBox(text, caption);
}

void SetMessageBoxSink(MessageBoxSink sink) { Sink() = std::move(sink); }

} // namespace platform
