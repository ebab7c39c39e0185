// Where the main menu's parts lie on the 800 x 600 screen, shared by the
// recipes of its background (menuscene.cpp) and of its windows
// (menuwindows.cpp): the painting leaves the menu window's place calm, the
// title stands above it, and the waterfall falls where its effects
// (media/particles/menu_waterfall*.particle, butlight.particle) are placed.
#pragma once

namespace menu {

constexpr int kScreenW = 800, kScreenH = 600;

// The title art "menu_title.png", its top-left corner on the screen.
constexpr int kTitleW = 600, kTitleH = 190;
constexpr int kTitleX = (kScreenW - kTitleW) / 2, kTitleY = 12;
// The baseline of the word in the picture.
constexpr int kTitleBaseline = 118;

// The main menu window, top-left corner and size, with its large buttons;
// the welcome line stands above the window, under the title.
constexpr int kMenuW = 300, kMenuH = 290;
constexpr int kMenuX = (kScreenW - kMenuW) / 2, kMenuY = 226;
constexpr int kBigButtonW = 240, kBigButtonH = 52, kBigButtonStep = 62;
constexpr int kBigButtonX = (kMenuW - kBigButtonW) / 2, kFirstButtonY = 24;
constexpr int kWelcomeX1 = 40, kWelcomeY1 = 180, kWelcomeX2 = 760, kWelcomeY2 = 218;
// The notice under the window, two lines: why the game saves nothing, or
// what it could not save.
constexpr int kNoticeX1 = 40, kNoticeY1 = 526, kNoticeX2 = 760, kNoticeY2 = 570;

// The waterfall: the water leaves the cliff's lip at kFallTop and meets the
// pool at kFallBottom, between kFallX1 and kFallX2.
constexpr int kFallX1 = 150, kFallX2 = 200, kFallTop = 226, kFallBottom = 474;
constexpr int kPoolX = 176, kPoolY = 482;

// The tree on the right, with the lantern that hangs from its lowest bough.
constexpr int kTrunkX = 738;
constexpr int kLanternX = 640, kLanternY = 262;

} // namespace menu
