#include "platform/messagebox/MessageBox.h"

#include <SDL.h>

namespace platform {

namespace {

MessageBoxSink& Sink()
{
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
    int pressed = kMessageBoxOk;
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0)
        return kMessageBoxOk; // no display: carry on as if OK was pressed
    return pressed;
}

} // namespace

int ShowErrorBox(const std::string& text, const std::string& caption)
{
    if (Sink())
        return Sink()(text, caption);
    return ShowSystemBox(text, caption);
}

void SetMessageBoxSink(MessageBoxSink sink) { Sink() = std::move(sink); }

} // namespace platform
