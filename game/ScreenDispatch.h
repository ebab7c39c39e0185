#pragma once

// Runs the handler of the current screen mode; a handler that switched the
// mode returns false, and the new mode's handler then runs at once, in the
// same frame. Modes without a handler stop it (the handler returns true for
// them). Gives false when the handlers kept switching past maxPasses.
template <typename Handler>
bool RunScreenHandlers(Handler&& handler, int maxPasses)
{
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (handler())
            return true;
    }
    return false;
}
