#pragma once
#include "engine/Render/BlendMode.h"
#include "platform/render/RenderDevice.h"

#include <cstdint>

class Texture;

// The unit of drawing: the vertices of one quad (or of lines), the texture
// they show, how they blend. Sprites own one each and hand it to the render
// system's batch.
class RenderData {
public:
    // Every quad of the program is type 0; 1 would be a line list.
    static constexpr int kQuads = 0;
    static constexpr int kLines = 1;
    // The two reserved keys every quad of the program carries.
    static constexpr int kKey1 = 1;
    static constexpr int kKey2 = 2;

    RenderData() = default;
    ~RenderData() { delete[] mVertexData; }
    RenderData(const RenderData&) = delete;
    RenderData& operator=(const RenderData&) = delete;

    // Stores the type, blend mode and keys; a quad gets four vertices (not
    // yet set), any other type none.
    void Init(int type, BlendMode blendMode, int key1, int key2);
    // Writes vertex index; colour is 0xAARRGGBB. Reports and writes nothing
    // when there are no vertices or the index is past them.
    void SetData(unsigned index, float x, float y, float z, uint32_t colour, float u, float v);

    platform::Vertex* mVertexData = nullptr;
    unsigned mVertexCount = 0;
    Texture* mTexture = nullptr;
    int mType = kQuads;
    BlendMode mBlendMode = BlendMode::Alpha;
    int mKey1 = 0;
    int mKey2 = 0;
};
