/*
 * Says whether the world's end still waits on an effect: yes while it lives within kLimit seconds,
 * then no, reporting its file once.
 */
#include "game/scenes/FinaleWait.h"

#include "engine/Log/FileReport.h"
#include "game/scenes/SceneEffects.h"

bool FinaleWait::Holds(const ParticleSystem* effect, const char* name)
{
    if (!IsEffectAlive(effect))
        return false;
    if (mTime <= kLimit)
        return true;
    if (!mTold) {
        mTold = true;
        ReportBadFile("%s.particle: the finale's effect still runs after %g seconds; the world ends without it", name,
                      static_cast<double>(kLimit));
    }
    return false;
}
