/*
 * Checks that the key press queue gives presses back first in, first out over several rounds,
 * keeps only the first kCapacity presses when overfilled, and has nothing to take after Clear.
 */
#include "platform/window/KeyPressQueue.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

TEST(KeyPressQueue, PressesComeOutInTheirOrderAndThoseBeyondItsRoomAreDropped)
{
    KeyPressQueue queue;
    std::vector<int> taken;
    KeyPress press;
    // Round the ring more than once, then fill it past its room.
    for (int round = 0; round < 3; ++round) {
        // Each round's twenty presses are all taken before the next round, so three rounds give 60
        // presses and the 21st is key 1 again.
        for (int key = 1; key <= 20; ++key)
            queue.Push({key, static_cast<uint8_t>(key % 2)});
        while (queue.Take(press)) {
            taken.push_back(press.key);
            EXPECT_EQ(press.modifiers, press.key % 2);
        }
    }
    ASSERT_EQ(taken.size(), 60u);
    EXPECT_EQ(taken[20], 1);
    EXPECT_EQ(taken[59], 20);

    // The five extra presses are the ones dropped, so key 1 still comes out first and key
    // kCapacity last.
    for (int key = 1; key <= KeyPressQueue::kCapacity + 5; ++key)
        queue.Push({key, 0});
    EXPECT_EQ(queue.GetCount(), KeyPressQueue::kCapacity);
    taken.clear();
    while (queue.Take(press))
        taken.push_back(press.key);
    ASSERT_EQ(taken.size(), static_cast<size_t>(KeyPressQueue::kCapacity));
    EXPECT_EQ(taken.front(), 1);
    EXPECT_EQ(taken.back(), KeyPressQueue::kCapacity);

    queue.Push({7, 0});
    queue.Clear();
    EXPECT_FALSE(queue.Take(press));
}
