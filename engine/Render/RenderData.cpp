/*
 * Sets up one drawing unit and writes its vertices: Init replaces any earlier vertex array, and
 * SetData converts each colour through platform::VertexColour as it stores one vertex.
 */
#include "engine/Render/RenderData.h"

#include "engine/Util/Assert.h"

void RenderData::Init(int type, BlendMode blendMode, int key1, int key2)
{
    mType = type;
    mBlendMode = blendMode;
    mKey1 = key1;
    mKey2 = key2;
    // Freed first so that a repeated Init does not keep the old array; delete[] of null does
    // nothing.
    delete[] mVertexData;
    mVertexData = nullptr;
    mVertexCount = 0;
    if (type == kQuads) {
        mVertexData = new platform::Vertex[4](); // drawn transparent until set
        mVertexCount = 4;
    }
}

void RenderData::SetData(unsigned index, float x, float y, float z, uint32_t colour, float u, float v)
{
    if (!mVertexData) {
        ReportAssert(kEngineModule, "mVertexData==NULL (RenderData::SetData)", __FILE__, __LINE__);
        return;
    }
    if (index >= mVertexCount) {
        ReportAssert(kEngineModule, "RenderData::SetData (index>=mVertexCount)", __FILE__, __LINE__);
        return;
    }
    mVertexData[index] = {x, y, z, platform::VertexColour(colour), u, v};
}
