#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Runs work(i) for every i in 0..count-1 on as many threads as the machine
// has cores, the calling thread among them, and returns when all are done.
// The order in which the indices run is not fixed; the work must not throw.
// When no thread can be started the calling thread does everything.
template <typename Work>
void ParallelFor(size_t count, Work work)
{
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < std::min(cores, count); ++i) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
    for (std::thread& helper : helpers)
        helper.join();
}
