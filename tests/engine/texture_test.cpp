#include "engine/Render/ImageFile.h"
#include "engine/Render/JpegImage.h"
#include "engine/Render/PictureDecoder.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "engine/Util/BackgroundThreads.h"
#include "platform/clock/fake/FakeClock.h"
#include "support/CapturedStderr.h"
#include "support/RenderHarness.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Smooth pictures, so JPEG keeps them within a step or two.
std::vector<uint32_t> Gradient(unsigned w, unsigned h)
{
    std::vector<uint32_t> rgb(size_t(w) * h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            rgb[size_t(y) * w + x] = ((x * 255 / (w - 1)) << 16) | ((y * 255 / (h - 1)) << 8) | 0x40;
    return rgb;
}

std::vector<uint32_t> Grey(unsigned w, unsigned h)
{
    std::vector<uint32_t> grey(size_t(w) * h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            grey[size_t(y) * w + x] = (x + 2 * y) * 255 / (w - 1 + 2 * (h - 1));
    return grey;
}

int Channel(uint32_t value, int shift) { return int((value >> shift) & 0xFF); }

class TextureTest : public testing::Test {
protected:
    RenderHarness h;
    TextureManager& textures = *h.render->GetTextureManager();

    const platform::FakeTexture& Texels(Texture* texture)
    {
        return *static_cast<const platform::FakeTexture*>(texture->GetDeviceTexture());
    }
};

TEST_F(TextureTest, NamesAreOneTextureWhateverTheirCaseAndAreCounted)
{
    WriteTestFile("tree.jpg", EncodeJpeg(8, 8, Gradient(8, 8)));
    Texture* first = textures.LoadTexture("Tree.JPG");
    Texture* second = textures.LoadTexture("tree.jpg");
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->mRefCount, 1);
    EXPECT_EQ(textures.GetCount(), 1u);

    textures.UnloadTexture(first);
    EXPECT_EQ(textures.GetCount(), 1u);
    EXPECT_EQ(h.CountLog("Unload Texture: tree.jpg"), 0);
    textures.UnloadTexture(first);
    EXPECT_EQ(textures.GetCount(), 0u);
    EXPECT_EQ(h.CountLog("Unload Texture: tree.jpg"), 1);
}

TEST_F(TextureTest, UnloadingWhatTheManagerDoesNotHoldDoesNothing)
{
    Texture stranger(&h.Device());
    textures.UnloadTexture(&stranger);
    textures.UnloadTexture(nullptr);
    EXPECT_EQ(textures.GetCount(), 0u);
}

TEST_F(TextureTest, AJpegTakesItsAlphaFromTheRedOfItsAlphaPicture)
{
    const unsigned w = 256, hgt = 128;
    std::vector<uint32_t> colour = Gradient(w, hgt);
    std::vector<uint32_t> alpha(size_t(w) * hgt);
    for (unsigned y = 0; y < hgt; ++y)
        for (unsigned x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = (y * 2) * 0x010101u; // a vertical ramp tells rows apart
    WriteTestFile("logo.jpg", EncodeJpeg(w, hgt, colour));
    WriteTestFile("logo_a.jpg", EncodeJpeg(w, hgt, alpha, true));

    Texture* texture = textures.LoadTexture("logo.jpg");
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(texture->GetSize(), Vector2(256, 128));
    EXPECT_EQ(h.CountLog("_Create Texture: logo.jpg"), 1);
    const auto& t = Texels(texture);
    for (unsigned y = 0; y < hgt; y += 7) {
        for (unsigned x = 0; x < w; x += 13) {
            const uint32_t texel = t.Texel(x, y);
            const uint32_t want = colour[size_t(y) * w + x];
            ASSERT_NEAR(Channel(texel, 24), int(y * 2), 2) << x << "," << y;
            // Colour goes through YCbCr and back: a step more than grey.
            ASSERT_NEAR(Channel(texel, 16), Channel(want, 16), 3) << x << "," << y;
            ASSERT_NEAR(Channel(texel, 8), Channel(want, 8), 3) << x << "," << y;
            ASSERT_NEAR(Channel(texel, 0), Channel(want, 0), 3) << x << "," << y;
        }
    }
}

TEST_F(TextureTest, AnAlphaPictureOfAnotherSizeLeavesThePictureOpaque)
{
    WriteTestFile("logo.jpg", EncodeJpeg(16, 8, Gradient(16, 8)));
    WriteTestFile("logo_a.jpg", EncodeJpeg(8, 8, Grey(8, 8), true));
    Texture* texture = textures.LoadTexture("logo.jpg");
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(h.CountLog("Create Texture: logo.jpg"), 1);
    EXPECT_EQ(h.CountLog("_Create Texture: logo.jpg"), 0);
    EXPECT_EQ(Channel(Texels(texture).Texel(3, 3), 24), 255);
}

TEST_F(TextureTest, AMissingPictureIsLoggedOnceAndSharedEmpty)
{
    CapturedStderr err;
    Texture* first = textures.LoadTexture("missing.png");
    Texture* second = textures.LoadTexture("missing.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->mRefCount, 1);
    EXPECT_EQ(first->GetDeviceTexture(), nullptr);
    EXPECT_EQ(first->GetSize(), Vector2(0, 0));
    EXPECT_EQ(h.CountLog("File not load: missing.png"), 1);
    EXPECT_EQ(err.CountLinesWith("File not load: missing.png"), 1);
}

TEST_F(TextureTest, AGreyJpegHasEqualChannels)
{
    WriteTestFile("grey.jpg", EncodeJpeg(8, 4, Grey(8, 4), true));
    Texture* texture = textures.LoadTexture("grey.jpg");
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    const uint32_t texel = Texels(texture).Texel(5, 2);
    EXPECT_EQ(Channel(texel, 16), Channel(texel, 8));
    EXPECT_EQ(Channel(texel, 8), Channel(texel, 0));
    EXPECT_NEAR(Channel(texel, 0), int(Grey(8, 4)[2 * 8 + 5]), 2);
}

TEST_F(TextureTest, APngKeepsItsOwnSizeAndExactTexelsWithAlpha)
{
    std::vector<uint32_t> argb(15);
    for (unsigned i = 0; i < 15; ++i)
        argb[i] = (i * 17u << 24) | (i * 3u << 16) | ((0xFFu - i) << 8) | (i * 11u);
    WriteTestFile("small.png", EncodePng(3, 5, argb));
    Texture* texture = textures.LoadTexture("small.png");
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(texture->GetSize(), Vector2(3, 5));
    EXPECT_EQ(h.CountLog("Create Texture: small.png"), 1);
    const auto& t = Texels(texture);
    EXPECT_EQ(t.GetWidth(), 3u);
    EXPECT_EQ(t.GetHeight(), 5u);
    for (unsigned i = 0; i < 15; ++i)
        EXPECT_EQ(t.Texel(i % 3, i / 3), argb[i]) << i;
}

// Broken files: each one is logged and cached empty, and nothing leaks.
TEST_F(TextureTest, BrokenPicturesFailClearly)
{
    const std::string jpeg = EncodeJpeg(64, 32, Gradient(64, 32));
    const std::string png = EncodePng(4, 4, std::vector<uint32_t>(16, 0x80FFFFFF));
    std::string corrupt = jpeg;
    for (size_t i = corrupt.size() / 3; i < corrupt.size() - 2; i += 5)
        corrupt[i] = static_cast<char>(0xFF); // markers all through the data
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"header.jpg", jpeg.substr(0, 20)},
        {"corrupt.jpg", corrupt},
        {"notapicture.jpg", "plain text, not a picture"},
        {"empty.png", ""},
        {"truncated.png", png.substr(0, png.size() - 20)},
    };
    for (const Case& c : cases) {
        ReportCatcher reports; // an empty file is reported by the file system
        WriteTestFile(c.name, c.bytes);
        CapturedStderr err; // the log is off as shipped: a player at a terminal is told
        Texture* texture = textures.LoadTexture(c.name);
        EXPECT_EQ(texture->GetDeviceTexture(), nullptr) << c.name;
        EXPECT_EQ(h.CountLog(std::string("Create Texture Failed: ") + c.name), 1) << c.name;
        EXPECT_EQ(err.CountLinesWith(std::string("Create Texture Failed: ") + c.name), 1) << c.name;
    }
}

TEST_F(TextureTest, ABrokenAlphaPictureLeavesThePictureOpaque)
{
    const std::string alpha = EncodeJpeg(16, 16, Grey(16, 16), true);
    WriteTestFile("leaf.jpg", EncodeJpeg(16, 16, Gradient(16, 16)));
    WriteTestFile("leaf_a.jpg", alpha.substr(0, alpha.size() - 40));
    Texture* texture = textures.LoadTexture("leaf.jpg");
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(h.CountLog("Create Texture: leaf.jpg"), 1);
    EXPECT_EQ(Channel(Texels(texture).Texel(0, 0), 24), 255);
}

TEST_F(TextureTest, PicturesLargerThanTheDeviceTakesAreRefusedBeforeDecoding)
{
    h.Device().mMaxTextureSize = 16;
    WriteTestFile("wide.png", EncodePng(17, 2, std::vector<uint32_t>(34, 0xFFFFFFFF)));
    WriteTestFile("wide.jpg", EncodeJpeg(8, 17, Gradient(8, 17)));
    EXPECT_EQ(textures.LoadTexture("wide.png")->GetDeviceTexture(), nullptr);
    EXPECT_EQ(textures.LoadTexture("wide.jpg")->GetDeviceTexture(), nullptr);
    EXPECT_EQ(h.CountLog("Create Texture Failed: wide.png"), 1);
    EXPECT_EQ(h.CountLog("Create Texture Failed: wide.jpg"), 1);
}

TEST_F(TextureTest, MergeFailuresOfTheDeviceAreReportedAndLeaveTheTextureEmpty)
{
    WriteTestFile("a.jpg", EncodeJpeg(8, 8, Gradient(8, 8)));
    WriteTestFile("a_a.jpg", EncodeJpeg(8, 8, Grey(8, 8), true));
    WriteTestFile("b.jpg", EncodeJpeg(8, 8, Gradient(8, 8)));
    WriteTestFile("b_a.jpg", EncodeJpeg(8, 8, Grey(8, 8), true));
    ReportCatcher reports;
    h.Device().mFailTextureCreate = true;
    EXPECT_EQ(textures.LoadTexture("a.jpg")->GetDeviceTexture(), nullptr);
    h.Device().mFailTextureCreate = false;
    h.Device().mFailTextureLock = true;
    Texture* b = textures.LoadTexture("b.jpg");
    EXPECT_EQ(b->GetDeviceTexture(), nullptr);
    EXPECT_EQ(b->GetSize(), Vector2(0, 0));
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_EQ(reports.Descriptions()[0], "Create Texture *.jpg  Failed");
    EXPECT_EQ(reports.Descriptions()[1], "LockRect *.jpg  Failed");
}

// A picture decoded on the decoder's threads ends as the same texture as one
// loaded at once: the same texels and size, the same line in the log, the
// same failures.
TEST_F(TextureTest, APictureDecodedAheadIsThePictureALoadGives)
{
    const std::string jpeg = EncodeJpeg(16, 8, Gradient(16, 8));
    const std::string alpha = EncodeJpeg(16, 8, Grey(16, 8), true);
    const std::string png = EncodePng(3, 5, std::vector<uint32_t>(15, 0x80402010));
    // Left half transparent, right half opaque: a picture drawn in parts.
    std::vector<uint32_t> halves(128 * 64);
    for (size_t i = 0; i < halves.size(); ++i)
        halves[i] = i % 128 < 64 ? 0x00000000 : 0xFF336699;
    const std::string halfClear = EncodePng(128, 64, halves);
    struct Case {
        const char* name; // written as "now_<name>" and "ahead_<name>"
        std::string picture;
        std::string alphaPicture; // none when empty
    } cases[] = {
        {"merged.jpg", jpeg, alpha},
        {"opaque.jpg", jpeg, ""},
        {"othersize.jpg", jpeg, EncodeJpeg(8, 8, Grey(8, 8), true)},
        {"brokenalpha.jpg", jpeg, alpha.substr(0, alpha.size() - 40)},
        {"brokencolour.jpg", jpeg.substr(0, jpeg.size() / 2), alpha},
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2), ""},
        {"small.png", png, ""},
        {"halfclear.png", halfClear, ""},
        {"truncated.png", png.substr(0, png.size() - 20), ""},
        {"missing.png", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string now = std::string("now_") + c.name, ahead = std::string("ahead_") + c.name;
        for (const std::string& name : {now, ahead}) {
            if (!c.picture.empty())
                WriteTestFile(name, c.picture);
            if (!c.alphaPicture.empty())
                WriteTestFile(name.substr(0, name.rfind('.')) + "_a.jpg", c.alphaPicture);
        }
        CapturedStderr err;
        Texture* loaded = textures.LoadTexture(now);
        Texture* decoded = nullptr;
        {
            TextureManager::DecodeAhead pictures;
            decoded = textures.LoadTexture(ahead);
        }
        // The size is known from the header at once, the texels on demand.
        if (loaded->GetDeviceTexture()) {
            EXPECT_EQ(decoded->GetSize(), loaded->GetSize());
        }
        ASSERT_EQ(decoded->GetDeviceTexture() != nullptr, loaded->GetDeviceTexture() != nullptr);
        EXPECT_FALSE(decoded->IsPending());
        EXPECT_EQ(decoded->GetSize(), loaded->GetSize());
        for (const char* line : {"_Create Texture: ", "Create Texture: ", "Create Texture Failed: ", "File not load: "})
            EXPECT_EQ(h.CountLog(line + ahead), h.CountLog(line + now)) << line;
        EXPECT_EQ(err.CountLinesWith(ahead), err.CountLinesWith(now));
        if (!loaded->GetDeviceTexture())
            continue;
        const auto& a = Texels(loaded);
        const auto& b = Texels(decoded);
        for (unsigned y = 0; y < a.GetHeight(); ++y)
            for (unsigned x = 0; x < a.GetWidth(); ++x)
                ASSERT_EQ(a.Texel(x, y), b.Texel(x, y)) << x << ", " << y;
        // What the render system leaves out of the picture is the same too.
        const TextureCoverage& want = loaded->GetCoverage();
        const TextureCoverage& got = decoded->GetCoverage();
        if (std::string(c.name) == "halfclear.png") {
            EXPECT_TRUE(want.IsWorthParts());
        }
        EXPECT_EQ(got.GetWidth(), want.GetWidth());
        EXPECT_EQ(got.IsWhollyOpaque(), want.IsWhollyOpaque());
        EXPECT_EQ(got.GetOpaqueParts(), want.GetOpaqueParts());
        for (int floor = 0; floor < TextureCoverage::kFloors; ++floor) {
            EXPECT_EQ(got.IsWorthParts(floor), want.IsWorthParts(floor)) << floor;
            EXPECT_EQ(got.GetSeeThroughParts(floor), want.GetSeeThroughParts(floor)) << floor;
        }
    }
}

// Decoded pictures go up a few at a time, as frames ask; one let go before
// its decode ended is waited for and dropped, and nothing is left behind.
TEST_F(TextureTest, DecodedPicturesGoUpAsAskedAndCanBeLetGoWhilePending)
{
    for (int i = 0; i < 4; ++i)
        WriteTestFile("p" + std::to_string(i) + ".jpg", EncodeJpeg(64, 64, Gradient(64, 64)));
    std::vector<Texture*> pending;
    {
        TextureManager::DecodeAhead pictures;
        for (int i = 0; i < 4; ++i)
            pending.push_back(textures.LoadTexture("p" + std::to_string(i) + ".jpg"));
    }
    EXPECT_EQ(textures.GetPendingCount(), 4u);
    EXPECT_EQ(h.CountLog("Create Texture: p0.jpg"), 0);
    textures.UnloadTexture(pending[3]);
    EXPECT_EQ(textures.GetPendingCount(), 3u);
    while (!pending[0]->IsDecoded() || !pending[1]->IsDecoded() || !pending[2]->IsDecoded())
        std::this_thread::yield();
    textures.FinishDecoded(2 * 64 * 64); // two pictures' worth
    EXPECT_EQ(textures.GetPendingCount(), 1u);
    EXPECT_FALSE(pending[0]->IsPending());
    EXPECT_FALSE(pending[1]->IsPending());
    EXPECT_TRUE(pending[2]->IsPending());
    EXPECT_EQ(h.CountLog("Create Texture: p0.jpg"), 1);
    textures.FinishDecoded(0); // one picture at least
    EXPECT_EQ(textures.GetPendingCount(), 0u);
    EXPECT_NE(pending[2]->GetDeviceTexture(), nullptr);
    EXPECT_EQ(h.CountLog("Create Texture: p3.jpg"), 0);
}

// Pictures held for their use (a screen shown later than the next few
// frames) decode on the threads like the others but stay out of the frames'
// uploads: they go up when first drawn, or when their holder finishes them.
// Whether one decoded whole can be asked before that, without an upload.
TEST_F(TextureTest, PicturesHeldForTheirUseGoUpOnlyWhenUsed)
{
    const std::string jpeg = EncodeJpeg(32, 16, Gradient(32, 16));
    const std::string large = EncodeJpeg(256, 128, Gradient(256, 128));
    WriteTestFile("whole.jpg", jpeg);
    WriteTestFile("cut.jpg", large.substr(0, large.size() / 2)); // its header reads, its data does not
    WriteTestFile("framed.jpg", jpeg);
    Texture *whole = nullptr, *cut = nullptr, *framed = nullptr;
    {
        TextureManager::DecodeAhead held(TextureManager::DecodeAhead::Upload::WhenUsed);
        whole = textures.LoadTexture("whole.jpg");
        cut = textures.LoadTexture("cut.jpg");
    }
    {
        TextureManager::DecodeAhead inFrames;
        framed = textures.LoadTexture("framed.jpg");
    }
    EXPECT_TRUE(whole->IsPending());
    EXPECT_TRUE(cut->IsPending());
    EXPECT_EQ(textures.GetPendingCount(), 1u); // only the one for the frames

    CapturedStderr err;
    EXPECT_TRUE(whole->HasPicture());
    EXPECT_TRUE(whole->IsPending()) << "asked, not uploaded";
    EXPECT_EQ(h.CountLog("Create Texture: whole.jpg"), 0);
    // A broken one is finished at once: reported and empty, as a load leaves it.
    EXPECT_FALSE(cut->HasPicture());
    EXPECT_FALSE(cut->IsPending());
    EXPECT_EQ(cut->GetSize(), Vector2(0, 0));
    EXPECT_EQ(h.CountLog("Create Texture Failed: cut.jpg"), 1);
    EXPECT_EQ(err.CountLinesWith("Create Texture Failed: cut.jpg"), 1);

    // The frames take up the one meant for them, never the held one.
    while (!framed->IsDecoded())
        std::this_thread::yield();
    for (int frame = 0; frame < 3; ++frame)
        textures.FinishDecoded(64 * 64);
    EXPECT_FALSE(framed->IsPending());
    EXPECT_TRUE(whole->IsPending());
    // Its first use takes it up: the same picture a load gives.
    ASSERT_NE(whole->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(whole->IsPending());
    EXPECT_EQ(h.CountLog("Create Texture: whole.jpg"), 1);
    Texture* loaded = textures.LoadTexture("framed.jpg");
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 32; ++x)
            ASSERT_EQ(Texels(whole).Texel(x, y), Texels(loaded).Texel(x, y)) << x << ", " << y;

    // Asked again, or of a texture never pending: whether it holds a picture.
    EXPECT_TRUE(whole->HasPicture());
    EXPECT_FALSE(cut->HasPicture());
    EXPECT_FALSE(textures.LoadTexture("missing.jpg")->HasPicture());
    EXPECT_EQ(h.CountLog("Create Texture Failed: cut.jpg"), 1);
}

TEST(JpegDecoding, EveryTruncationFailsWithoutReadingPastTheData)
{
    const std::string jpeg = EncodeJpeg(24, 16, Gradient(24, 16));
    ASSERT_NE(DecodeJpeg(jpeg.data(), jpeg.size(), 4096), nullptr);
    for (size_t size = 0; size < jpeg.size() - 2; size += 7) {
        // A copy of exactly that size, so reading past it is caught.
        std::unique_ptr<char[]> part(new char[size ? size : 1]);
        std::copy(jpeg.begin(), jpeg.begin() + static_cast<long>(size), part.get());
        EXPECT_EQ(DecodeJpeg(part.get(), size, 4096), nullptr) << size;
    }
}

TEST(JpegDecoding, AHostileSizeIsRefusedBeforeAnythingIsAllocated)
{
    std::string jpeg = EncodeJpeg(8, 8, Gradient(8, 8));
    // The frame header: FF C0, length, precision, height, width.
    size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpeg[sof + 5] = jpeg[sof + 6] = jpeg[sof + 7] = jpeg[sof + 8] = static_cast<char>(0xFF);
    EXPECT_EQ(DecodeJpeg(jpeg.data(), jpeg.size(), 16384), nullptr);
    Image image;
    EXPECT_FALSE(DecodeImage(jpeg.data(), jpeg.size(), 16384, image));
}

// Decoded straight into texels, rows wider than the picture, a JPEG gives
// the pixels of the packed decode with an alpha of 255, and leaves the rest
// of each row alone.
TEST(JpegDecoding, TexelsAreThePackedPixelsWithFullAlpha)
{
    for (bool grey : {false, true}) {
        const unsigned w = 37, h = 23; // odd sizes, for the library's wide paths and their tails
        const std::string jpeg = EncodeJpeg(w, h, grey ? Grey(w, h) : Gradient(w, h), grey);
        std::unique_ptr<JpegImage> packed = DecodeJpeg(jpeg.data(), jpeg.size(), 4096);
        ASSERT_NE(packed, nullptr);
        unsigned width = 0, height = 0;
        ASSERT_TRUE(ReadImageSize(jpeg.data(), jpeg.size(), 4096, width, height));
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
        const unsigned pitchTexels = w + 3;
        std::vector<uint32_t> texels(size_t(pitchTexels) * h, 0x12345678u);
        ASSERT_TRUE(DecodeImageInto(jpeg.data(), jpeg.size(), 4096, texels.data(), pitchTexels * 4, w, h));
        for (unsigned y = 0; y < h; ++y) {
            for (unsigned x = 0; x < w; ++x)
                ASSERT_EQ(texels[y * pitchTexels + x], JpegTexel(packed->pixels[y * w + x], 0xFF))
                    << grey << " " << x << "," << y;
            for (unsigned x = w; x < pitchTexels; ++x)
                ASSERT_EQ(texels[y * pitchTexels + x], 0x12345678u);
        }
        // Another size than the header's is refused.
        EXPECT_FALSE(DecodeImageInto(jpeg.data(), jpeg.size(), 4096, texels.data(), pitchTexels * 4, w - 1, h));
    }
}

// Posts the decode of a 16 x 8 JPEG picture into the texels.
std::shared_ptr<PictureJob> PostJob(PictureDecoder& decoder, const std::string& jpeg, std::vector<uint32_t>& texels)
{
    auto made = std::make_shared<PictureJob>();
    made->colour.Create(static_cast<uint32_t>(jpeg.size()), jpeg.data());
    made->texels = texels.data();
    made->pitch = 16 * sizeof(uint32_t);
    made->width = 16;
    made->height = 8;
    made->maxSide = 4096;
    decoder.Post(made);
    return made;
}

} // namespace

// A picture let go before any thread began its decode is dropped undecoded;
// one waited for is decoded at once, threads or not.
TEST(PictureDecoderJobs, ACancelledJobIsNeverDecodedAndAWaitedOneIsDecodedAtOnce)
{
    const std::string jpeg = EncodeJpeg(16, 8, Gradient(16, 8));
    PictureDecoder decoder(0); // no threads: nothing begins by itself
    std::vector<uint32_t> cancelledTexels(16 * 8, 0xDEADBEEF), waitedTexels(16 * 8, 0xDEADBEEF);
    const auto job = [&](std::vector<uint32_t>& texels) { return PostJob(decoder, jpeg, texels); };
    const auto cancelled = job(cancelledTexels), waited = job(waitedTexels);
    decoder.Cancel(cancelled);
    EXPECT_TRUE(decoder.IsDone(*cancelled));
    EXPECT_FALSE(cancelled->ok);
    EXPECT_EQ(std::count(cancelledTexels.begin(), cancelledTexels.end(), 0xDEADBEEF), 16 * 8);
    decoder.Wait(waited);
    EXPECT_TRUE(waited->ok);
    EXPECT_EQ(std::count(waitedTexels.begin(), waitedTexels.end(), 0xDEADBEEF), 0);
}

// The decoder's threads work for frames to come: their processor time is
// background time as they spend it, and stays so once they have gone; the
// main thread's is the frame's.
TEST(PictureDecoderJobs, TheThreadsTimeIsBackgroundTime)
{
    const std::string jpeg = EncodeJpeg(16, 8, Gradient(16, 8));
    platform::FakeClock clock;
    platform::SetClock(&clock);
    clock.SetCallingThread(1); // the decoder's thread, as it starts
    const int64_t before = BackgroundThreads::Total();
    {
        PictureDecoder decoder(1);
        std::vector<uint32_t> texels(16 * 8);
        const std::shared_ptr<PictureJob> job = PostJob(decoder, jpeg, texels);
        while (!decoder.IsDone(*job))
            std::this_thread::yield(); // the thread decoded it, so it is among the background threads
        clock.SetCallingThread(0);
        clock.AdvanceThread(1, 30);
        EXPECT_EQ(BackgroundThreads::Total() - before, 30);
        clock.AdvanceThread(0, 20);
        EXPECT_EQ(BackgroundThreads::Total() - before, 30);
    }
    clock.AdvanceThread(1, 5); // its number may be another thread's by now
    EXPECT_EQ(BackgroundThreads::Total() - before, 30);
    platform::SetClock(nullptr);
}
