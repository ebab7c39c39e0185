#pragma once

// How a quad's colour meets what is already drawn. The numbers are the ones
// the batch and the sprite tables have always used.
enum class BlendMode : int {
    Alpha = 0,        // source alpha over the screen
    InvSrcColour = 1, // the screen scaled by the inverse source colour
    Add = 2,          // added to the screen
};
