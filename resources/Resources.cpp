/*
 * Supplies the program's built-in resources: a 32 by 32 icon painted in code, and the titles of
 * the log dialogs. The icon is painted once, into a function-local static, the first time it is
 * asked for. From then on the same pointer is handed out, and it stays valid until the program
 * ends. Any number that is not known gives null.
 */
#include "resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kIconSize = 32;

// A round jewel: a violet body with a lighter rim and a white glint, drawn
// with smooth edges. Made in code so the program carries no binary files.
struct MainIcon {
    uint32_t pixels[kIconSize * kIconSize];

    MainIcon()
    {
        const float centre = (kIconSize - 1) * 0.5f;
        // The centre is 15.5, so the disc sits between pixels 15 and 16; the radius is 14.72
        // pixels.
        const float radius = kIconSize * 0.46f;
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                float dx = static_cast<float>(x) - centre;
                float dy = static_cast<float>(y) - centre;
                float d = std::sqrt(dx * dx + dy * dy);
                // A pixel whose centre lies exactly on the radius comes out half covered, since
                // radius - d + 0.5 = 0.5; coverage rises from 0 to 1 over one pixel and becomes
                // the alpha byte.
                float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
                float t = std::clamp(d / radius, 0.0f, 1.0f);
                // Light from the upper left.
                float light = std::clamp(0.55f - (dx + dy) / (radius * 3.0f), 0.0f, 1.0f);
                float r = 0.35f + 0.45f * light + 0.15f * t;
                float g = 0.12f + 0.30f * light;
                float b = 0.60f + 0.35f * light;
                // The glint's centre lies 0.38 radii, about 5.6 pixels, up and to the left of the
                // disc's centre, and it fades to nothing at 0.28 radii, about 4.1 pixels away.
                float gx = dx + radius * 0.38f, gy = dy + radius * 0.38f;
                float glint = std::clamp(1.0f - std::sqrt(gx * gx + gy * gy) / (radius * 0.28f), 0.0f, 1.0f);
                r += (1.0f - r) * glint;
                g += (1.0f - g) * glint;
                b += (1.0f - b) * glint;
                auto byte = [](float c) { return static_cast<uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
                // Packs the pixel as 0xAARRGGBB, the layout that IconResource declares.
                pixels[y * kIconSize + x] = (byte(coverage) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
            }
        }
    }
};

} // namespace

const IconResource* LoadIconResource(int id)
{
    if (id != kIconMain)
        return nullptr;
    static const MainIcon icon;
    static const IconResource resource{kIconSize, kIconSize, icon.pixels};
    return &resource;
}

// Returns null for any number that is not one of the three log dialogs.
const char* DialogTitle(int id)
{
    switch (id) {
    case kDialogTrace:
        return "Trace Dialog";
    case kDialogOutput:
        return "Output Dialog";
    case kDialogLog:
        return "Log Dialog";
    default:
        return nullptr;
    }
}
