/*
 * Runs picture jobs on a few worker threads behind one mutex, which guards the queue and every
 * job's state. Post queues a job and wakes one worker. The worker pops the job, and RunHere marks
 * it Running, releases the lock for the decode, relocks, marks it Done and wakes everyone waiting
 * on mDone. Wait and Cancel pull a job that is still queued off the queue and decode or drop it on
 * the calling thread; otherwise they sleep until the job is Done.
 */
#include "engine/Render/PictureDecoder.h"

#include "engine/Render/ImageFile.h"
#include "engine/Render/JpegImage.h"
#include "engine/Util/BackgroundThreads.h"

#include <algorithm>

PictureDecoder::PictureDecoder(unsigned threads)
{
    // With 0 threads nothing decodes in the background: jobs run only through Wait or the
    // destructor.
    for (unsigned i = 0; i < threads; ++i)
        mThreads.emplace_back([this] { Work(); });
}

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Set under the lock, so a worker between its predicate check and its wait cannot miss the
        // notification.
        mStopping = true;
    }
    mQueued.notify_all();
    for (std::thread& thread : mThreads)
        thread.join();
    // Without threads (or after them) what is left runs here, so no texture
    // waits for ever on a job that never ran.
    std::unique_lock<std::mutex> lock(mMutex);
    // Workers keep draining the queue while stopping, so this loop finds jobs only when there were
    // no threads.
    while (!mQueue.empty()) {
        std::shared_ptr<PictureJob> job = mQueue.front();
        mQueue.pop_front();
        RunHere(*job, lock);
    }
}

unsigned PictureDecoder::ThreadsForMachine()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may report 0, which gives 1 thread; 8 cores give 7, clamped to 4.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void PictureDecoder::Post(const std::shared_ptr<PictureJob>& job)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        job->state = PictureJob::State::Queued;
        mQueue.push_back(job);
    }
    mQueued.notify_one();
}

bool PictureDecoder::IsDone(const PictureJob& job)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return job.state == PictureJob::State::Done;
}

void PictureDecoder::RunHere(PictureJob& job, std::unique_lock<std::mutex>& lock)
{
    job.state = PictureJob::State::Running;
    // The caller holds the lock on entry; it is released during the decode so that posting and
    // state checks can go on meanwhile.
    lock.unlock();
    Decode(job);
    lock.lock();
    job.state = PictureJob::State::Done;
    mDone.notify_all();
}

void PictureDecoder::Wait(const std::shared_ptr<PictureJob>& job) { Settle(job, true); }

void PictureDecoder::Cancel(const std::shared_ptr<PictureJob>& job) { Settle(job, false); }

void PictureDecoder::Settle(const std::shared_ptr<PictureJob>& job, bool decode)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (job->state == PictureJob::State::Queued) {
        // Waiting for a thread to begin it would only add to the wait.
        mQueue.erase(std::find(mQueue.begin(), mQueue.end(), job));
        if (decode) {
            RunHere(*job, lock);
        } else {
            job->ok = false;
            job->state = PictureJob::State::Done;
        }
        return;
    }
    // A Running job is waited for until the thread that took it marks it Done.
    mDone.wait(lock, [&] { return job->state == PictureJob::State::Done; });
}

void PictureDecoder::Work()
{
    // Counted as it decodes, so a decode that spans frames counts in each
    // for its share; a job waited for on the main thread is that frame's.
    BackgroundThreads::Member background;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mQueued.wait(lock, [&] { return mStopping || !mQueue.empty(); });
        if (mQueue.empty())
            return; // stopping, and nothing left
        std::shared_ptr<PictureJob> job = mQueue.front();
        mQueue.pop_front();
        RunHere(*job, lock);
    }
}

void PictureDecoder::Decode(PictureJob& job)
{
    DecodeTexels(job);
    if (job.ok)
        job.coverage.Build(job.texels, static_cast<unsigned>(job.pitch), job.width, job.height);
}

void PictureDecoder::DecodeTexels(PictureJob& job)
{
    job.ok = job.merged = false;
    // The colour picture is decoded only when the alpha picture decodes, and both must have the
    // header's size. Otherwise ok and merged stay false and the colour picture alone is decoded
    // below.
    if (job.merge) {
        std::unique_ptr<JpegImage> alpha = DecodeJpeg(job.alpha.GetData(), job.alpha.GetSize(), job.maxSide);
        std::unique_ptr<JpegImage> colour =
            alpha ? DecodeJpeg(job.colour.GetData(), job.colour.GetSize(), job.maxSide) : nullptr;
        const int width = static_cast<int>(job.width), height = static_cast<int>(job.height);
        if (colour && alpha->width == width && alpha->height == height && colour->width == width &&
            colour->height == height) {
            for (unsigned j = 0; j < job.height; ++j) {
                // pitch counts bytes, so each row is found through a byte pointer.
                auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(job.texels) + j * job.pitch);
                const uint32_t* a = alpha->pixels.get() + size_t(j) * job.width;
                const uint32_t* c = colour->pixels.get() + size_t(j) * job.width;
                // The alpha is the alpha picture's red (or grey) byte.
                for (unsigned i = 0; i < job.width; ++i)
                    row[i] = JpegTexel(c[i], a[i] & 0xFF);
            }
            job.ok = job.merged = true;
            return;
        }
    }
    job.ok = DecodeImageInto(job.colour.GetData(), job.colour.GetSize(), job.maxSide, job.texels, job.pitch, job.width,
                             job.height);
}
