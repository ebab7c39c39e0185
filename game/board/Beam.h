#pragma once
#include "game/board/BeamTrail.h"

#include <cstdint>
#include <string>

class MeshSprite;

// A glowing ribbon along a beam's trail: a strip of two rows of mesh points,
// one on each trail point and one moved by the offset, drawn additively. The
// newest point always shows the same end of the picture.
class Beam {
public:
    Beam() = default;
    ~Beam();
    Beam(const Beam&) = delete;
    Beam& operator=(const Beam&) = delete;

    // The mesh comes from the sprite manager; without one the beam keeps only
    // its trail.
    void Init(const std::string& image, uint16_t maxPoints, float rate, uint16_t offsetX, uint16_t offsetY);
    void Update(float dt, int x, int y);
    void Draw();
    // Hands the mesh back to the sprite manager and forgets the trail.
    void Release();

    const BeamTrail& GetTrail() const { return mTrail; }
    bool HasPoints() const { return !mTrail.GetPoints().empty(); }
    const MeshSprite* GetMesh() const { return mMesh; }

private:
    void BuildStrip();

    MeshSprite* mMesh = nullptr;
    BeamTrail mTrail;
    uint16_t mOffsetX = 0;
    uint16_t mOffsetY = 0;
};
