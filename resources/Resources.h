#pragma once
#include <cstdint>

// The program's built-in resources: its icon and the three log dialogs.

struct IconResource {
    int width;
    int height;
    const uint32_t* pixels; // 0xAARRGGBB, rows top to bottom
};

constexpr int kIconMain = 107;

// The icon with this number, or null when there is none.
const IconResource* LoadIconResource(int id);

constexpr int kDialogTrace = 101;
constexpr int kDialogOutput = 103;
constexpr int kDialogLog = 104;

// The one list box of each log dialog.
constexpr int kListBoxTrace = 1002;
constexpr int kListBoxOutput = 1003;
constexpr int kListBoxLog = 1004;

// The title of a log dialog, or null when there is none with that number.
const char* DialogTitle(int id);
