/*
 * Checks SystemBoxAnswer: the pressed button when a box was shown, Cancel for a shown box closed
 * with no button, and Ok whenever no box could be shown.
 */
#include "platform/messagebox/MessageBox.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, TheSystemBoxClosedByItsCloseBoxCountsAsCancel)
{
    const struct {
        bool shown;
        int pressed;
        int answer;
    } cases[] = {
        {true, kMessageBoxOk, kMessageBoxOk},
        {true, kMessageBoxCancel, kMessageBoxCancel},
        {true, -1, kMessageBoxCancel}, // the close box: no button
        {false, -1, kMessageBoxOk},    // no box could be shown
        {false, kMessageBoxCancel, kMessageBoxOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemBoxAnswer(c.shown, c.pressed), c.answer) << c.shown << " " << c.pressed;
}
