/*
 * Plays the panel after a won level as a timed sequence. Update moves a step counter on every
 * kStepTime seconds and hands each step's row or sound to the sink through RunStep. Once step 2
 * has run, UpdateMedals fades the medals in and lights them one at a time; once step 3 has run,
 * the rank scale shrinks from 2 to 1. Until each finishes, it holds the next step back. Reset must
 * come before each new panel, since every counter and the rank scale only move one way.
 */
#include "game/flow/StatisticsSequence.h"

#include "game/flow/LevelFlowRules.h"

#include <cstdio>

void StatisticsSequence::Reset()
{
    mStatStep = 0;
    mStatTimer = 0.0f;
    mMedal = 0;
    mMedalAlpha = 0.0f;
    mMedalTimer = 0.0f;
    mMedalsShown = 0;
    mRankScale = 2.0f;
}

void StatisticsSequence::Update(float dt, const StatisticsValues& values, StatisticsSink& sink)
{
    // This is recomputed every frame, so mMedal follows whatever percent the caller passes.
    mMedal = MedalForPercent(values.percent);
    mStatTimer += dt;
    // The medals, then the rank, hold the sequence until they are done.
    if ((mStatStep == 3 && mMedalsShown != mMedal) || (mStatStep == 4 && mRankScale != 1.0f))
        mStatTimer = 0.0f;
    // Once past step 10, which RunStep treats as a pause, the counter is set back to 10 and runs
    // again; mStatStep then stays at 11.
    if (mStatTimer > kStepTime) {
        if (mStatStep > kLastStep)
            mStatStep = kLastStep;
        mStatTimer = 0.0f;
        RunStep(mStatStep, values, sink);
        ++mStatStep;
    }
    // mStatStep counts the steps already run, so the medals start after step 2, and the hold above
    // keeps step 3 waiting until mMedalsShown equals mMedal.
    if (mStatStep >= 3)
        UpdateMedals(dt, sink);
    if (mStatStep >= 4) {
        // Starting from 2.0, this takes one second; the clamp lands exactly on 1.0, so the != hold
        // above is released.
        mRankScale -= dt;
        if (mRankScale < 1.0f)
            mRankScale = 1.0f;
    }
}

void StatisticsSequence::UpdateMedals(float dt, StatisticsSink& sink)
{
    // At 0.9 a second, the alpha passes 1 after about 1.1 s; only then does the medal timer run.
    mMedalAlpha += kMedalFadeRate * dt;
    if (mMedalAlpha <= 1.0f)
        return;
    mMedalAlpha = 1.0f;
    mMedalTimer += dt;
    if (mMedalTimer < kMedalTime)
        return;
    mMedalTimer = 0.0f;
    if (mMedalsShown < mMedal) {
        sink.LightMedal(mMedalsShown);
        ++mMedalsShown;
        sink.PlaySound("medal");
    }
    // This cuts the count back when a lower percent lowers mMedal, so the hold on step 3 can still
    // be released.
    if (mMedalsShown > mMedal)
        mMedalsShown = mMedal;
}

void StatisticsSequence::RunStep(int step, const StatisticsValues& values, StatisticsSink& sink)
{
    char text[16];
    switch (step) {
    case 1:
        FormatPercent(values.percent, text);
        sink.ShowStatisticsRow(StatisticsSink::kTimeLeft, text);
        sink.PlaySound("statistics");
        break;
    case 2:
        sink.PlaySound("statistics2");
        break;
    case 3:
        sink.PlaySound("statistics1");
        break;
    case 7:
        FormatPlayTime(values.playTime, text);
        sink.ShowStatisticsRow(StatisticsSink::kYourTime, text);
        sink.PlaySound("statistics");
        break;
    case 8:
        std::snprintf(text, sizeof text, "%d", values.levelScore);
        sink.ShowStatisticsRow(StatisticsSink::kLevelScore, text);
        sink.PlaySound("statistics");
        break;
    case 9:
        std::snprintf(text, sizeof text, "%d", values.totalScore);
        sink.ShowStatisticsRow(StatisticsSink::kTotalScore, text);
        sink.PlaySound("statistics");
        break;
    default:
        break; // pauses
    }
}
