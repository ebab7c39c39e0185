/*
 * Walks the X window tree depth first for a window whose caption matches exactly, and supplies an
 * X error handler that ignores every error.
 */
#include "XWindows.h"

#include <cstring>

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

Window FindWindow(Display* display, Window root, const char* name)
{
    Window rootOut, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return 0;
    Window found = 0;
    // The first match ends the search; each child's own caption is checked before its subtree.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* caption = nullptr;
        if (XFetchName(display, children[i], &caption) && caption) {
            if (std::strcmp(caption, name) == 0)
                found = children[i];
            XFree(caption);
        }
        if (!found)
            found = FindWindow(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}
