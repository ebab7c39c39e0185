/*
 * Draws quads through fixed-function OpenGL for comparison. The constructor sets the context's
 * state once: a projection of 800 by 600 units with the origin at the top left, alpha blending, an
 * alpha test, modulated texturing and the three client arrays. AddTexture uploads a picture and
 * returns its place in mTextures, which is the number DrawFrame reads from textureOfQuad.
 * DrawFrame grows a shared index list that is kept across frames, clears, and issues one draw for
 * each run of quads with the same texture. The destructor deletes all the textures together.
 */
#include "platform/render/reference/GlReference.h"

#include <GL/gl.h>
#include <cstddef>

namespace platform {

GlReference::GlReference(WindowSystem& window) : mWindow(window)
{
    Size size = window.GetDrawableSize();
    glViewport(0, 0, size.width, size.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom 600 make y run down the screen, so vertex units map straight onto an 800 by
    // 600 picture.
    glOrtho(0, 800, 600, 0, -1, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    // Texels with alpha 0 are discarded before blending.
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

GlReference::~GlReference()
{
    if (!mTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(mTextures.size()), mTextures.data());
}

unsigned GlReference::AddTexture(unsigned width, unsigned height, const uint32_t* argb)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    mTextures.push_back(name);
    return static_cast<unsigned>(mTextures.size() - 1);
}

void GlReference::DrawFrame(const Vertex* vertices, const uint8_t* textureOfQuad, unsigned quads, uint32_t clearArgb)
{
    // Quad q takes indices 4q+0,1,2,2,3,0, two triangles sharing the 0–2 diagonal; quad 1 gives
    // 4,5,6,6,7,4. The list only grows, so a later frame with fewer quads reuses it.
    while (mIndices.size() < size_t(quads) * 6) {
        uint32_t base = static_cast<uint32_t>(mIndices.size() / 6 * 4);
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
            mIndices.push_back(base + i);
    }
    glClearColor(float((clearArgb >> 16) & 0xFF) / 255.0f, float((clearArgb >> 8) & 0xFF) / 255.0f,
                 float(clearArgb & 0xFF) / 255.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto* base = reinterpret_cast<const uint8_t*>(vertices);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, colour));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
    unsigned start = 0;
    while (start < quads) {
        unsigned end = start + 1;
        // For textures 3,3,5 the first run is quads 0–1 (vertices 0..7, 12 indices) and the second
        // is quad 2 (vertices 8..11, indices from 12).
        while (end < quads && textureOfQuad[end] == textureOfQuad[start])
            ++end;
        glBindTexture(GL_TEXTURE_2D, mTextures[textureOfQuad[start]]);
        glDrawRangeElements(GL_TRIANGLES, start * 4, end * 4 - 1, static_cast<GLsizei>((end - start) * 6),
                            GL_UNSIGNED_INT, mIndices.data() + size_t(start) * 6);
        start = end;
    }
}

void GlReference::Present() { mWindow.SwapBuffers(); }

} // namespace platform
