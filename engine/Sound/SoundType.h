#pragma once

// The two kinds of sound of the sound lists' "Type", each with its own
// master volume. The numbers are the ones the lists write.
enum class SoundType : int {
    Sound = 0, // short sounds, decoded whole
    Music = 1, // music and ambience, streamed
};
