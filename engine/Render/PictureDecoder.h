#pragma once
#include "engine/File/FileData.h"
#include "engine/Render/TextureCoverage.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A picture to decode off the main thread, straight into the texels of a
// texture that the main thread made and locked; the main thread uploads them
// once the decode is done. Whoever made the job touches nothing of it but
// through the decoder until then.
struct PictureJob {
    FileData colour;    // the picture's file
    FileData alpha;     // its alpha picture's, when the two are to merge
    bool merge = false; // both are JPEG pictures of one size
    uint32_t* texels = nullptr;
    size_t pitch = 0;   // bytes from one row of texels to the next
    unsigned width = 0; // the size that the headers gave
    unsigned height = 0;
    unsigned maxSide = 0;

    // Results, once done.
    bool ok = false;          // every texel written
    bool merged = false;      // with the alpha picture's alpha, not opaque
    TextureCoverage coverage; // built from the texels on the same thread

    enum class State { Queued, Running, Done };
    State state = State::Queued; // guarded by the decoder
};

// A few threads that decode pictures, so that loading a screen's pictures
// takes the main thread only the reading of their files and the uploads.
// Its lock guards the queue and the jobs' states, nothing else; no other
// lock is ever taken while it is held.
class PictureDecoder {
public:
    explicit PictureDecoder(unsigned threads);
    ~PictureDecoder(); // jobs not yet begun are run to their end first
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void Post(const std::shared_ptr<PictureJob>& job);
    bool IsDone(const PictureJob& job);
    // Returns once the job is done: a job that no thread has begun yet is
    // decoded here, at once.
    void Wait(const std::shared_ptr<PictureJob>& job);
    // The job is not wanted: one that no thread has begun is dropped undecoded
    // (not ok), one under way is waited for, so its texels are left alone.
    void Cancel(const std::shared_ptr<PictureJob>& job);

    // The decode itself, on whichever thread: the merge of the two JPEG
    // pictures, or (when it is no merge, or either picture will not decode
    // whole) the picture alone, opaque.
    static void Decode(PictureJob& job);
    // The number of threads for this machine: its cores but one, 1 to 4.
    // They are background threads (work for frames to come, not the one
    // drawn).
    static unsigned ThreadsForMachine();

private:
    static void DecodeTexels(PictureJob& job);
    // Wait, or Cancel without decode.
    void Settle(const std::shared_ptr<PictureJob>& job, bool decode);
    void Work();
    void RunHere(PictureJob& job, std::unique_lock<std::mutex>& lock);

    std::mutex mMutex;
    std::condition_variable mQueued;
    std::condition_variable mDone;
    std::deque<std::shared_ptr<PictureJob>> mQueue;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};
