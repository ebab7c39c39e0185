#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "platform/window/VirtualKeys.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A list at (100, 100) whose rows are 20 high in an area 100 high, with
// scroll buttons (the top one at (300, 100), the bottom one at (300, 180)),
// a vertical slider at (330, 100) 100 long with a thumb 10 long, a check
// box at (10, 300), a slider at (100, 300) 110 wide with a thumb 10 wide,
// a slider whose track is no longer than its thumb at (100, 350), and two
// edits, one of at most three characters.
const char kWidgets[] = R"(
W = {
  {Type = "list", Name = "L", Image = "skin.png", Pos = {100, 100}, SrcRect = {0, 0, 150, 100},
   ListRect = {0, 0, 150, 100}, Hover = {0, 100, 150, 120}, Select = {0, 120, 150, 140}, Font = "fixture.fnt",
   But_Top = {Name = "L_Up", Pos = {300, 100}, Normal = {0, 0, 20, 20}},
   But_Bottom = {Name = "L_Down", Pos = {300, 180}, Normal = {0, 0, 20, 20}},
   Slider = {Name = "L_Slider", Image = "skin.png", Pos = {330, 100}, Horizontal = 0,
             Track = {0, 0, 10, 100}, Full = {10, 0, 20, 100}, Thumb = {20, 0, 30, 10}}},
  {Type = "checkbox", Name = "Box", Image = "skin.png", Pos = {10, 300}, Checked = {0, 0, 20, 20}, Unchecked = {20, 0, 40, 20}},
  {Type = "slider", Name = "S", Image = "skin.png", Pos = {100, 300}, Track = {0, 0, 110, 10}, Full = {0, 10, 110, 20}, Thumb = {0, 20, 10, 30}},
  {Type = "slider", Name = "Flat", Image = "skin.png", Pos = {100, 350}, Track = {0, 0, 10, 10}, Thumb = {0, 20, 10, 30}},
  {Type = "edit", Name = "E", Image = "skin.png", Pos = {100, 400}, SrcRect = {0, 0, 200, 30}, Font = "fixture.fnt",
   CursorRect = {250, 0, 252, 20}, MaxChars = 3},
  {Type = "edit", Name = "E2", Pos = {100, 450}, SrcRect = {0, 0, 200, 30}, Font = "fixture.fnt"},
}
)";

class GuiWidgetsTest : public testing::Test {
protected:
    GuiWidgetsTest()
    {
        GuiHarness::WriteFixtureMedia();
        WriteTestFile("widgets.gui", kWidgets);
        win = h.gui.CreateContainer("widgets.gui", "W");
        list = Find<GuiList>(win, "L");
        box = Find<GuiCheckBox>(win, "Box");
        slider = Find<GuiSlider>(win, "S");
        edit = Find<GuiEdit>(win, "E");
        edit2 = Find<GuiEdit>(win, "E2");
        // Drains the first frame's events with the mouse out of the way.
        for (int i = 0; i < 12; ++i)
            h.Frame(790, 590, false);
    }

    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list->AddItem("item" + std::to_string(i), i, false);
    }
    // Keys pressed in a frame each, each released in the frame after.
    void Type(std::initializer_list<std::initializer_list<int>> frames)
    {
        for (auto keys : frames) {
            h.Frame(790, 590, false, keys);
            h.Frame(790, 590, false);
        }
    }

    GuiHarness h;
    GuiContainer* win = nullptr;
    GuiList* list = nullptr;
    GuiCheckBox* box = nullptr;
    GuiSlider* slider = nullptr;
    GuiEdit* edit = nullptr;
    GuiEdit* edit2 = nullptr;
};

TEST_F(GuiWidgetsTest, AListShowsItsRowsAndItsScrollPartsComeBeforeIt)
{
    ASSERT_NE(list, nullptr);
    std::vector<std::string> order;
    for (GuiElement* child : win->GetChildren())
        order.push_back(child->GetName());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"L_Up", "L_Down", "L_Slider", "L"}));
    EXPECT_EQ(list->GetRowCount(), 5);
    EXPECT_FALSE(list->GetTopButton()->IsVisible());
    Fill(8);
    ASSERT_EQ(list->GetRows().size(), 5u);
    EXPECT_EQ(list->GetRows()[4].text, "item4");
    EXPECT_TRUE(list->GetTopButton()->IsVisible());
    EXPECT_TRUE(list->GetBottomButton()->IsVisible());
    EXPECT_EQ(list->GetSlider()->GetValue(), 0.0f);
}

TEST_F(GuiWidgetsTest, HoldingTheBottomButtonStepsAtOnceThenEveryFourTenths)
{
    Fill(8);
    std::vector<int> firsts;
    h.Frame(305, 185, false, {}, 0, 0.125f);
    for (int i = 0; i < 16; ++i) {
        h.Frame(305, 185, true, {}, 0, 0.125f);
        firsts.push_back(list->GetFirst());
    }
    EXPECT_EQ(firsts, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_FLOAT_EQ(list->GetSlider()->GetValue(), 1.0f);
}

TEST_F(GuiWidgetsTest, TheWheelAndTheSliderScrollWithinTheItems)
{
    Fill(8);
    h.Frame(150, 150, false, {}, -120);
    EXPECT_EQ(list->GetFirst(), 2);
    h.Frame(150, 150, false, {}, -120);
    EXPECT_EQ(list->GetFirst(), 3);
    h.Frame(150, 150, false, {}, 120); // 3 - 2.4 = 0.6
    EXPECT_EQ(list->GetFirst(), 0);
    // The slider's thumb dragged to the middle: truncate(0.5 x 3) = 1.
    h.Frame(335, 105, true);
    h.Frame(335, 150, true);
    h.Frame(335, 150, true);
    EXPECT_EQ(list->GetFirst(), 1);
}

TEST_F(GuiWidgetsTest, HoldingTheButtonOverARowSelectsItAndFollowsTheMouse)
{
    Fill(8);
    h.Frame(150, 150, false, {}, -120); // first row is item 2
    h.Frame(150, 145, true);            // third row
    EXPECT_EQ(list->GetSelected(), 4);
    h.Frame(150, 165, true);
    EXPECT_EQ(list->GetSelected(), 5);
    EXPECT_EQ(list->GetHover(), 3);
    list->SetSelected(8);
    EXPECT_EQ(list->GetSelected(), 5);
    list->SetSelected(0);
    EXPECT_EQ(list->GetSelectedItem().text, "item0");
}

TEST_F(GuiWidgetsTest, RemovalsBringTheFirstRowBackAndTheEmptyItemIsReadOnly)
{
    Fill(8);
    h.Frame(150, 150, false, {}, -240);
    ASSERT_EQ(list->GetFirst(), 3);
    for (int i = 0; i < 5; ++i)
        list->RemoveItem(0);
    EXPECT_EQ(list->GetFirst(), 0);
    ASSERT_EQ(list->GetRows().size(), 3u);
    EXPECT_EQ(list->GetRows()[0].text, "item5");
    list->RemoveItem(99);
    EXPECT_EQ(list->GetCount(), 3);
    list->Clear();
    EXPECT_EQ(list->GetFirst(), 0);
    EXPECT_TRUE(list->GetRows().empty());
    EXPECT_EQ(list->GetSelectedItem().text, "");
    static_assert(std::is_const_v<std::remove_reference_t<decltype(list->GetSelectedItem())>>);
    list->AddItem("a", 1, true);
    list->AddItem("a", 2, true);
    list->AddItem("a", 3, false);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->FindItem("a"), 0);
    EXPECT_EQ(list->FindItem("A"), -1);
}

TEST_F(GuiWidgetsTest, ListsWithoutRowsOrWithANegativeAreaShowNothing)
{
    WriteTestFile("bad.gui", R"(B = {
      {Type = "list", Name = "NoRows", ListRect = {0, 0, 100, 100}, Font = "fixture.fnt"},
      {Type = "list", Name = "Upside", ListRect = {0, 100, 100, 0}, Select = {0, 0, 100, 20}, Font = "fixture.fnt"}})");
    GuiContainer* b = h.gui.CreateContainer("bad.gui", "B");
    for (const char* name : {"NoRows", "Upside"}) {
        GuiList* l = Find<GuiList>(b, name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->GetRowCount(), 0) << name;
        l->AddItem("x", 0, false);
        EXPECT_TRUE(l->GetRows().empty());
    }
}

TEST_F(GuiWidgetsTest, AScrollButtonStillHeldWhenTheItemsShrinkNeverScrollsPastTheStart)
{
    Fill(8);
    h.Frame(305, 185, true, {}, 0, 0.125f);
    ASSERT_EQ(list->GetFirst(), 1);
    for (int i = 0; i < 6; ++i)
        list->RemoveItem(0);
    EXPECT_FALSE(list->GetBottomButton()->IsVisible());
    for (int i = 0; i < 8; ++i)
        h.Frame(305, 185, true, {}, 0, 0.125f);
    EXPECT_EQ(list->GetFirst(), 0);
    EXPECT_EQ(list->GetRows().size(), 2u);
}

TEST_F(GuiWidgetsTest, TheSliderFollowsTheThumbsCentreAndReportsEachChangeOnce)
{
    slider->SetValue(1.7f);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_FALSE(slider->IsChanged());
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->GetValue(), 0.0f);
    h.Frame(105, 305, true);
    h.Frame(155, 305, true); // (155 - 100 - 5) / 100
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_EQ(slider->GetThumbPos(), Vector2(150, 300));
    EXPECT_FLOAT_EQ(slider->GetFillLength(), 55.0f);
    EXPECT_TRUE(slider->IsChanged());
    EXPECT_FALSE(slider->IsChanged());
    h.Frame(400, 305, true);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_TRUE(slider->IsChanged());
}

// A sample takes one press or release at a time, at its own point: the
// drag's last point is where the button came up, though that release comes
// a sample after the press or behind the drag's last move, and the pointer
// is elsewhere by the time a frame reads it.
TEST_F(GuiWidgetsTest, ADragOfTheSliderEndsWhereTheButtonWasLetGo)
{
    // From the thumb at 0; the value is (x - 105) / 100.
    const struct {
        const char* what;
        std::function<void()> drag;
        float value;
    } drags[] = {
        {"a flick shorter than a frame",
         [&] {
             h.Button(105, 305, true);
             h.Button(155, 305, false);
         },
         0.5f},
        {"a jump, then a hold over frames",
         [&] {
             h.Button(105, 305, true);
             h.Frame(165, 305, true);
             h.Frame(165, 305, true);
             h.Button(165, 305, false);
         },
         0.6f},
        {"steps, the last one and the release in one frame",
         [&] {
             h.Button(105, 305, true);
             h.Frame(125, 305, true);
             h.Frame(145, 305, true);
             h.Button(175, 305, false);
         },
         0.7f},
        {"let go past the track's end, below it",
         [&] {
             h.Button(105, 305, true);
             h.Frame(125, 305, true);
             h.Button(400, 340, false);
         },
         1.0f},
    };
    for (const auto& d : drags) {
        slider->SetValue(0.0f);
        d.drag();
        // The pointer has gone on before the frames read the press and the release.
        h.Frame(780, 580, false);
        h.Frame(780, 580, false);
        EXPECT_FLOAT_EQ(slider->GetValue(), d.value) << d.what;
        EXPECT_EQ(slider->IsChanged(), d.value != 0.0f) << d.what;
    }
}

TEST_F(GuiWidgetsTest, AFlickOfTheListsThumbScrollsItAndADragOverItsRowsSelectsWhereItWasLetGo)
{
    Fill(8);
    // The thumb from the top to the middle: truncate(0.5 x 3) = 1.
    h.Button(335, 105, true);
    h.Button(335, 150, false);
    h.Frame(780, 580, false);
    h.Frame(780, 580, false);
    EXPECT_EQ(list->GetFirst(), 1);
    // Pressed on the second row, let go on the fourth within one frame.
    h.Button(150, 125, true);
    h.Button(150, 165, false);
    h.Frame(780, 580, false);
    EXPECT_EQ(list->GetSelected(), 2);
    h.Frame(780, 580, false);
    EXPECT_EQ(list->GetSelected(), 4);
}

// A drag cut short is not a release: the window lost the focus, or closed.
TEST_F(GuiWidgetsTest, ADragCutShortLeavesTheSliderWhereItWas)
{
    auto heldAtHalf = [&] {
        slider->SetValue(0.0f);
        h.Frame(105, 305, true);
        h.Frame(155, 305, true);
        ASSERT_FLOAT_EQ(slider->GetValue(), 0.5f);
    };
    heldAtHalf();
    h.platform.window.DispatchMessage({MessageType::KillFocus, 0});
    h.input->Clear(); // as the frame does while the window is inactive
    h.gui.Update();
    h.gui.PopEvent();
    h.Frame(190, 305, false);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f) << "the focus lost";

    heldAtHalf();
    win->SetDisabled(true);
    win->SetDisabled(false);
    h.Frame(190, 305, false);
    h.Frame(190, 305, false);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f) << "the window closed and opened again";
}

TEST_F(GuiWidgetsTest, ASliderWithNoRoomForItsThumbKeepsItsValue)
{
    GuiSlider* flat = Find<GuiSlider>(win, "Flat");
    ASSERT_NE(flat, nullptr);
    h.Frame(105, 355, true);
    h.Frame(109, 355, true);
    EXPECT_EQ(flat->GetValue(), 0.0f);
    EXPECT_FALSE(flat->IsChanged());
}

TEST_F(GuiWidgetsTest, ACheckBoxFlipsOncePerPress)
{
    std::vector<bool> checked;
    auto frame = [&](float x, bool down) {
        h.Frame(x, 305, down);
        checked.push_back(box->IsChecked());
    };
    frame(15, true);
    frame(15, true);
    frame(100, true); // out and back in, held
    frame(15, true);
    frame(15, false);
    frame(15, true);
    EXPECT_EQ(checked, (std::vector<bool>{true, true, true, true, true, false}));
    // Hidden, it takes no input but is still drawn.
    box->SetVisible(false);
    h.Frame(15, 305, false);
    h.Frame(15, 305, true);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(h.Drawn([&] { box->Render(); }).size(), 4u);
}

TEST_F(GuiWidgetsTest, TheEditTakesAKeyAFrameUpToItsLimit)
{
    // Shift pressed in the letter's own frame makes it a capital.
    Type({{kVkA}, {kVkShift, kVkA + 1}, {kVkA + 2}, {kVkA + 3}, {kVkA + 4}});
    EXPECT_EQ(edit->GetText(), "aBc");    // three at most
    EXPECT_EQ(edit2->GetText(), "aBcde"); // every visible edit takes the keys
    Type({{kVkBack}});
    EXPECT_EQ(edit->GetText(), "aB");
    Type({{kVkHome}, {kVkDelete}});
    EXPECT_EQ(edit->GetText(), "B");
    Type({{kVkDelete}, {kVkA + 2}});
    EXPECT_EQ(edit->GetText(), "c");
    Type({{kVkEnd}});
    h.Frame(790, 590, false, {kVkShift});
    h.Frame(790, 590, false, {kVkShift, kVkA + 25});
    EXPECT_EQ(edit->GetText(), "cZ"); // Shift held from the frame before
    h.Frame(790, 590, false);
    // A click in the same frame as a letter leaves it typed.
    h.Frame(790, 590, true, {kVkA + 5});
    EXPECT_EQ(edit->GetText(), "cZf");
    h.Frame(790, 590, false);
    Type({{kVkBack}});
    Type({{kVkLeft}, {kVkLeft}, {kVkLeft}, {kVkRight}, {kVk0 + 7}});
    EXPECT_EQ(edit->GetText(), "c7Z");
    EXPECT_EQ(edit->GetCursor(), 2);
}

// Keys pressed within one frame (a quick typist, a slow frame) reach the
// edits one a frame in their order, each with its own Shift state.
TEST_F(GuiWidgetsTest, KeysPressedWithinOneFrameAreAllTypedInTheirOrder)
{
    using platform::Message;
    auto tap = [](int vk) { return std::vector<Message>{{MessageType::KeyDown, vk}, {MessageType::KeyUp, vk}}; };
    auto join = [](std::initializer_list<std::vector<Message>> parts) {
        std::vector<Message> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<Message> shiftDown{{MessageType::KeyDown, kVkLShift}};
    const std::vector<Message> shiftUp{{MessageType::KeyUp, kVkLShift}};
    const int a = kVkA, n = kVkA + 13, q = kVkA + 16, w = kVkA + 22, e = kVkA + 4;
    const struct {
        const char* what;
        std::vector<Message> frame;
        std::vector<std::string> texts; // after the frame and each one after it
    } cases[] = {
        {"two presses", join({tap(q), tap(w)}), {"q", "qw", "qw"}},
        {"three presses", join({tap(q), tap(w), tap(e)}), {"q", "qw", "qwe", "qwe"}},
        {"Shift with the first only", join({shiftDown, tap(a), shiftUp, tap(n), tap(n)}), {"A", "An", "Ann", "Ann"}},
        {"Shift with the last only", join({tap(a), tap(n), shiftDown, tap(n), shiftUp}), {"a", "an", "anN"}},
        {"a letter taken back", join({tap(q), tap(kVkBack), tap(w)}), {"q", "", "w"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit2->Clear();
        for (const Message& m : c.frame)
            h.platform.window.DispatchMessage(m);
        std::vector<std::string> texts;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            h.Frame(790, 590, false);
            texts.push_back(edit2->GetText());
        }
        EXPECT_EQ(texts, c.texts);
    }
}

// A button that takes the edit's text (an OK) first types the presses still
// waiting, at once and by the same rules as one a frame, up to an Enter,
// which keeps its turn as the next frame's key.
TEST_F(GuiWidgetsTest, WaitingKeysAreTypedAtOnceUpToAnEnter)
{
    const int b = kVkA + 1, f = kVkA + 5;
    const int keys[] = {kVkLShift, kVkA, b, kVkA + 2, kVkBack, kVkA + 3, kVkA + 4, kVkReturn, f};
    for (int key : keys) {
        h.platform.window.DispatchMessage({MessageType::KeyDown, key});
        if (key != kVkLShift)
            h.platform.window.DispatchMessage({MessageType::KeyUp, key});
        if (key == b)
            h.platform.window.DispatchMessage({MessageType::KeyUp, kVkLShift});
    }
    h.Frame(790, 590, false);
    EXPECT_EQ(edit->GetText(), "A");
    edit->TypeWaitingKeys();
    // Shift held for A and B, C taken back, E past the three characters.
    EXPECT_EQ(edit->GetText(), "ABd");
    EXPECT_EQ(edit->GetCursor(), 3);
    std::vector<int> next;
    for (int i = 0; i < 3; ++i) {
        h.Frame(790, 590, false);
        next.push_back(h.input->GetTypedKey().key);
    }
    EXPECT_EQ(next, (std::vector<int>{kVkReturn, f, 0}));
}

TEST_F(GuiWidgetsTest, TheEditNeverInsertsANul)
{
    std::string fnt = "Image = 'fixture.png' CharList = {{0, 0, 0, 10, 20}";
    for (int code = 1; code < 128; ++code)
        fnt += ", {" + std::to_string(code) + ", 0, 0, 10, 20}";
    WriteTestFile("zero.fnt", fnt + "}");
    WriteTestFile("zero.gui", "Z = {{Type = 'edit', Name = 'Z', SrcRect = {0, 0, 100, 20}, Font = 'zero.fnt'}}");
    GuiEdit* z = Find<GuiEdit>(h.gui.CreateContainer("zero.gui", "Z"), "Z");
    Type({{kVkF1}, {kVkShift}, {kVkA}});
    EXPECT_EQ(z->GetText(), "a");
}

TEST_F(GuiWidgetsTest, TheEditsCursorBlinksAndSitsAfterTheTextBeforeIt)
{
    Type({{kVkA}, {kVkA + 1}});
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        h.Frame(790, 590, false, {}, 0, 0.3f);
        shown.push_back(edit->IsCursorShown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
    // Field 100..300: "ab" starts at 190; the cursor after it is centred at 210.
    auto v = h.Drawn([&] { edit->Render(); });
    ASSERT_EQ(v.size(), 16u); // background, cursor, two letters
    EXPECT_EQ(v[7].x, 209.0f);
    EXPECT_EQ(v[11].x, 190.0f);
}

TEST_F(GuiWidgetsTest, AButtonShowsTheLookAndCaptionOfItsState)
{
    WriteTestFile("look.gui", R"(K = {
      {Type = "button", Name = "Only", Image = "skin.png", Pos = {0, 500}, Normal = {0, 0, 40, 20}, Over = {0, 20, 40, 40},
       Pressed = {0, 40, 40, 60}, Caption = "Go",
       TextNormal = {Font = "fixture.fnt", TextArea = {0, 0, 40, 20}, Caption = "ignored"}},
      {Type = "button", Name = "Bare", Image = "skin.png", Pos = {100, 500}, Normal = {0, 0, 40, 20},
       TextNormal = {Font = "fixture.fnt", TextArea = {0, 0, 40, 20}}}})");
    GuiContainer* k = h.gui.CreateContainer("look.gui", "K");
    GuiButton* only = Find<GuiButton>(k, "Only");
    GuiButton* bare = Find<GuiButton>(k, "Bare");
    EXPECT_EQ(only->GetCaption(GuiButton::kNormal).GetText(), "Go");
    EXPECT_FALSE(bare->HasCaption());
    EXPECT_EQ(bare->GetCaption(GuiButton::kNormal).GetFont(), nullptr);

    h.Frame(0, 0, false);
    EXPECT_EQ(h.Drawn([&] { only->Render(); }).size(), 16u); // picture and "Go " as wrapped
    h.Frame(10, 510, false);
    EXPECT_EQ(only->GetLook(), GuiButton::kOver);
    EXPECT_EQ(h.Drawn([&] { only->Render(); }).size(), 4u); // no over caption
    h.Frame(10, 510, true);
    EXPECT_EQ(only->GetLook(), GuiButton::kPressed);
    h.Frame(10, 510, false);
    EXPECT_EQ(only->GetLook(), GuiButton::kOver);
}

TEST_F(GuiWidgetsTest, AButtonSoundsOnceForTheHoverAndTheClickThatReachTheFront)
{
    WriteSoundFile("tick.ogg", std::vector<int16_t>(44100, 1000), 1, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = {
      {Name = "over", File = "tick.ogg", Cache = 4}, {Name = "press", File = "tick.ogg", Cache = 4}})");
    SoundManager sounds(&h.platform.window);
    WriteTestFile("snd.gui", R"(S = {{Type = "button", Name = "Snd", Pos = {0, 500}, Normal = {0, 0, 40, 20},
      SoundHover = "over", SoundPressed = "press"}})");
    h.gui.CreateContainer("snd.gui", "S");
    for (int i = 0; i < 2; ++i)
        h.Frame(790, 590, false);
    auto playing = [&](const char* name) {
        Sound* sound = sounds.GetByName(name, false);
        int n = 0;
        for (uint16_t i = 0; i < 4; ++i)
            n += sound->IsPlaying(i);
        return n;
    };
    std::vector<std::pair<int, int>> plays;
    for (bool down : {false, true, false, false, false}) {
        h.Frame(10, 510, down);
        plays.push_back({playing("over"), playing("press")});
    }
    EXPECT_EQ(plays, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}}));
}

} // namespace
