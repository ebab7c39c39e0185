/*
 * Forwards the board effects' requests to the global sound player, the music, and the effects and
 * top panel passed to Connect. Connect must run before any method other than PlaySound and
 * StopMusic, because the others dereference the stored pointers without checking.
 */
#include "game/board/PanelFieldSink.h"

#include "engine/Sound/Sound.h"
#include "game/GameGlobals.h"
#include "game/board/FieldEffects.h"
#include "game/hud/TopPanel.h"

void PanelFieldSink::Connect(FieldEffects& effects, TopPanel& panel)
{
    mEffects = &effects;
    mPanel = &panel;
}

void PanelFieldSink::PlaySound(const char* name) { gSoundPlayer.Play(name); }

void PanelFieldSink::StartEffect(BoardEffect effect, const Vector2& at, int figureType)
{
    mEffects->AddEffect(effect, at, figureType);
}

void PanelFieldSink::StopMusic()
{
    if (gMusic)
        gMusic->StopAll();
}

void PanelFieldSink::AddScore(int points) { mPanel->AddScore(points); }

Vector2 PanelFieldSink::GetCapsulePos() { return mPanel->GetCapsulePos(); }

// A delivered piece both flashes the capsule and advances the goal gauge.
void PanelFieldSink::DeliverPiece()
{
    mPanel->FlashCapsule();
    mPanel->AddProgress();
}

void PanelFieldSink::AddTime(float seconds) { mPanel->AddTime(seconds); }

bool PanelFieldSink::IsGoalReached() { return mPanel->IsGoalReached(); }
