/*
 * Turns a BeamTrail into a ribbon mesh. Update moves the trail and then rewrites one column of two
 * mesh points for each trail point; Draw draws the cells between those columns. The mesh is taken
 * from the sprite manager and handed back by Release, which Init and the destructor both call.
 */
#include "game/board/Beam.h"

#include "engine/Render/BlendMode.h"
#include "engine/Render/MeshSprite.h"
#include "engine/Render/SpriteManager.h"

Beam::~Beam() { Release(); }

void Beam::Init(const std::string& image, uint16_t maxPoints, float rate, uint16_t offsetX, uint16_t offsetY)
{
    // Init may be called again, and the previous mesh goes back to the manager first.
    Release();
    mTrail.Init(maxPoints, rate);
    mOffsetX = offsetX;
    mOffsetY = offsetY;
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        // maxPoints columns of 2 rows of points: one row on the trail and one offset from it.
        mMesh = sprites->CreateMeshSprite(image, 0, 0, maxPoints, 2);
        if (mMesh)
            mMesh->SetBlendMode(BlendMode::Add);
    }
}

void Beam::Update(float dt, int x, int y)
{
    mTrail.Update(dt, x, y);
    BuildStrip();
}

void Beam::BuildStrip()
{
    if (!mMesh)
        return;
    const auto& points = mTrail.GetPoints();
    const int n = static_cast<int>(points.size());
    const float du = mMesh->GetCellWidth() / mMesh->GetTextureWidth();
    const float v = mMesh->GetCellHeight() / mMesh->GetTextureHeight();
    for (int i = 0; i < n; ++i) {
        // u counts back from the last column. With maxPoints 10 and n 3, the points get u = 7du,
        // 8du and 9du, so the texture slides along as the trail grows.
        const float u = static_cast<float>(static_cast<int>(mTrail.GetMaxPoints()) + i - n) * du;
        const Vector2& p = points[i].mPosition;
        mMesh->SetPoint(i, 0, p.x, p.y, u, 0.0f);
        // The second row is moved left by offsetX and down by offsetY and takes the bottom edge of
        // the cell.
        mMesh->SetPoint(i, 1, p.x - mOffsetX, p.y + mOffsetY, u, v);
    }
}

void Beam::Draw()
{
    const int n = static_cast<int>(mTrail.GetPoints().size());
    // n points make n - 1 cells, so fewer than two points draw nothing.
    if (mMesh && n >= 2)
        mMesh->DrawCells(0, 0, n - 1, 1);
}

void Beam::Release()
{
    if (mMesh) {
        if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
            sprites->Remove(mMesh);
        mMesh = nullptr;
    }
    // Empties the points and keeps the maximum, but the rate falls back to 1 until the next Init.
    mTrail.Init(mTrail.GetMaxPoints(), 1.0f);
}
