#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiText.h"
#include "engine/Script/LuaScript.h"
#include "platform/window/VirtualKeys.h"
#include "support/CapturedStderr.h"
#include "support/FileOpens.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Three buttons in a row in a window at (100, 100): A over (110..150,
// 110..130), B over (160..200, ...), C over (210..250, ...).
const char kThreeButtons[] = R"(
Win = {
  Image = "skin.png", SrcRect = {0, 0, 200, 100}, Pos = {100, 100},
  {Type = "button", Name = "A", Image = "skin.png", Pos = {10, 10}, Normal = {0, 0, 40, 20}, Over = {0, 20, 40, 40}, Pressed = {0, 40, 40, 60}},
  {Type = "button", Name = "B", Image = "skin.png", Pos = {60, 10}, Normal = {0, 0, 40, 20}},
  {Type = "button", Name = "C", Image = "skin.png", Pos = {110, 10}, Normal = {0, 0, 40, 20}},
}
)";

using Fronts = std::vector<std::string>;

class GuiWindowTest : public testing::Test {
protected:
    GuiWindowTest()
    {
        GuiHarness::WriteFixtureMedia();
        WriteTestFile("three.gui", kThreeButtons);
        win = h.gui.CreateContainer("three.gui", "Win");
    }

    // A window of that name with `count` buttons in a row at height y, `step`
    // apart, each width x height, named by the window's first letter and
    // their number.
    GuiContainer* ButtonRow(const std::string& name, int count, int step, int y, int width, int height)
    {
        std::string text = name + " = {\n";
        for (int i = 0; i < count; ++i)
            text += "  {Type = 'button', Name = '" + name.substr(0, 1) + std::to_string(i) + "', Pos = {" +
                    std::to_string(i * step) + ", " + std::to_string(y) + "}, Normal = {0, 0, " +
                    std::to_string(width) + ", " + std::to_string(height) + "}},\n";
        // Script names are looked up lower-cased.
        std::string file = name + ".gui";
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        WriteTestFile(file, text + "}\n");
        return h.gui.CreateContainer(file, name);
    }

    // A click over A, by the platform clock in milliseconds after the present
    // of the frame that first draws the window just shown.
    struct TimedClick {
        int press;
        int release;
        bool counts; // A takes it
    };
    // Hides the window, shows it again, and clicks A: the frame that first
    // draws the window takes `firstPresent` ms to present it; frames then
    // sample the input every 10 ms after that present, but none between
    // stallFrom and stallTo (a slow frame); each press and release is made
    // between samples at its own time. Which clicks A took.
    std::vector<bool> ClicksOnceShown(int firstPresent, int stallFrom, int stallTo,
                                      const std::vector<TimedClick>& clicks)
    {
        platform::FakeClock& clock = h.platform.clock;
        // Away from A, so that a click of the case before is over.
        h.Frame(0, 0, false);
        win->SetVisible(false);
        h.Frame(120, 120, false);
        win->SetVisible(true);
        h.platform.window.WhilePresenting([&] { clock.Advance(firstPresent); });
        h.Frame(120, 120, false);
        h.platform.window.WhilePresenting(nullptr);
        const int64_t presented = h.input->GetPresentTime();

        std::vector<bool> taken(clicks.size(), false);
        size_t pressed = clicks.size(); // the last click whose press was made
        const auto change = [&](int at, platform::MessageType type) {
            clock.Set(presented + at);
            h.platform.window.Push(type, platform::kVkLButton);
        };
        const int end = std::max(clicks.back().release, stallTo) + 20;
        for (int at = 1; at <= end; ++at) {
            for (size_t i = 0; i < clicks.size(); ++i) {
                if (clicks[i].press == at) {
                    change(at, platform::MessageType::ButtonDown);
                    pressed = i;
                }
                if (clicks[i].release == at)
                    change(at, platform::MessageType::ButtonUp);
            }
            if (at % 10 != 0 || (at > stallFrom && at < stallTo))
                continue;
            clock.Set(presented + at);
            // The harness's own button stays up: the clicks are made above.
            const int before = State("A");
            h.Frame(120, 120, false);
            if (State("A") == GuiElement::kClicked && before != GuiElement::kClicked) {
                EXPECT_LT(pressed, clicks.size()) << "a click of no press, " << at << " ms after the present";
                if (pressed < clicks.size())
                    taken[pressed] = true;
            }
        }
        return taken;
    }

    // The fronts of the frames after the first `skip`.
    Fronts After(size_t skip) const { return Fronts(h.fronts.begin() + static_cast<long>(skip), h.fronts.end()); }
    int State(const char* name) const { return win->GetGuiElement(name)->GetState(); }

    GuiHarness h;
    GuiContainer* win = nullptr;
};

TEST_F(GuiWindowTest, AFirstUpdateQueuesEveryElementOutAndTheScreensSeeOneAFrame)
{
    for (int i = 0; i < 5; ++i)
        h.Frame(0, 0, false);
    EXPECT_EQ(h.fronts, (Fronts{"A:4", "B:4", "C:4", "Win:4", "-"}));
}

TEST_F(GuiWindowTest, AClickIsHoverHeldClickedAndLeavingResetsSilentlyFirst)
{
    for (int i = 0; i < 4; ++i)
        h.Frame(0, 0, false);
    h.Frame(120, 120, false);
    h.Frame(120, 120, true);
    h.Frame(121, 121, false);
    h.Frame(121, 121, false);
    EXPECT_EQ(State("A"), 2);
    h.Frame(0, 0, false);
    EXPECT_EQ(State("A"), 0);
    h.Frame(0, 0, false);
    // B and C, reset while A was held, queue their way out after the click.
    EXPECT_EQ(After(4), (Fronts{"A:3", "A:1", "A:2", "B:4", "C:4", "A:4"}));
}

TEST_F(GuiWindowTest, AButtonHeldKeepsTheOthersDeafAndReleasingElsewhereClicksNothing)
{
    for (int i = 0; i < 4; ++i)
        h.Frame(0, 0, false);
    h.Frame(120, 120, false);
    h.Frame(120, 120, true);
    h.Frame(170, 120, true); // dragged onto B
    EXPECT_EQ(State("A"), 1);
    EXPECT_EQ(State("B"), 0);
    h.Frame(170, 120, false);
    EXPECT_EQ(State("A"), 0);
    EXPECT_EQ(State("B"), 3);
    EXPECT_EQ(After(4), (Fronts{"A:3", "A:1", "-", "B:3"}));
}

TEST_F(GuiWindowTest, APressStartedOutsideTakesTheButtonWhenTheMouseComesOver)
{
    for (int i = 0; i < 4; ++i)
        h.Frame(0, 0, false);
    h.Frame(5, 5, true);
    h.Frame(120, 120, true);
    h.Frame(120, 120, false);
    EXPECT_EQ(After(4), (Fronts{"-", "A:1", "A:2"}));
}

TEST_F(GuiWindowTest, DisabledOrHiddenElementsKeepTheirStateAndQueueNothing)
{
    for (int i = 0; i < 4; ++i)
        h.Frame(0, 0, false);
    win->GetGuiElement("B")->SetVisible(false);
    h.Frame(170, 120, true);
    h.Frame(170, 120, false);
    EXPECT_EQ(State("B"), 4);
    win->SetDisabled(true);
    h.Frame(120, 120, false);
    h.Frame(120, 120, true);
    EXPECT_EQ(State("A"), 0);
    EXPECT_EQ(After(4), (Fronts{"-", "-", "-", "-"}));
    // Shown again, every child starts over and queues its way out afresh.
    win->SetDisabled(false);
    win->GetGuiElement("B")->SetVisible(true);
    h.Frame(0, 0, false);
    h.Frame(0, 0, false);
    h.Frame(0, 0, false);
    h.Frame(0, 0, false);
    EXPECT_EQ(After(8), (Fronts{"A:4", "B:4", "C:4", "-"}));
}

// The player sees a window once the frame that draws it has been presented,
// however long that frame took.
TEST_F(GuiWindowTest, AWindowJustShownTakesNoPressMadeBeforeItWasPresentedOrInTheQuarterSecondAfter)
{
    // Frames after the window is shown: the button over A, and the seconds
    // since the frame before.
    struct Step {
        bool down;
        float dt;
    };
    // The first frame after the window is shown draws it; a press in a step
    // is made as its frame begins.
    const struct {
        const char* what;
        bool heldWhenShown;
        std::vector<Step> steps;
        bool clicked;
    } cases[] = {
        {"a press held from before, released after the guard",
         true,
         {{true, 0.1f}, {true, 0.3f}, {false, 0.1f}},
         false},
        {"a click made before the long frame that first draws it was presented",
         false,
         {{true, 0.6f}, {false, 0.01f}},
         false},
        {"a click in the first quarter second after it was presented",
         false,
         {{false, 0.1f}, {true, 0.05f}, {false, 0.05f}},
         false},
        {"a press begun inside the guard, released after it",
         false,
         {{false, 0.1f}, {true, 0.1f}, {true, 0.3f}, {false, 0.1f}},
         false},
        {"a click after the guard", false, {{false, 0.1f}, {false, 0.3f}, {true, 0.01f}, {false, 0.01f}}, true},
    };
    // Shown again by enabling it, or by making it visible.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> ways = {
        {"disabled", [&](bool shown) { win->SetDisabled(!shown); }},
        {"hidden", [&](bool shown) { win->SetVisible(shown); }},
    };
    for (const auto& [way, show] : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way) + ": " + c.what);
            // Away from A, so that a click of the case before is over.
            h.Frame(0, 0, false, {}, 0, 0.01f);
            h.Frame(0, 0, false, {}, 0, 0.01f);
            show(false);
            h.Frame(120, 120, c.heldWhenShown, {}, 0, 0.01f);
            show(true);
            bool clicked = false;
            for (const Step& step : c.steps) {
                h.Frame(120, 120, step.down, {}, 0, step.dt);
                clicked = clicked || State("A") == GuiElement::kClicked;
            }
            EXPECT_EQ(clicked, c.clicked);
            // The mouse still hovers while presses are kept out.
            if (!c.clicked) {
                EXPECT_EQ(State("A"), GuiElement::kHover);
            }
        }
}

// The frame that first draws a window can take long to present it (a busy
// machine, a driver): the player sees the window only then, and the quarter
// second runs from there, not from when the window was shown.
TEST_F(GuiWindowTest, TheQuarterSecondRunsFromThePresentOfTheFrameThatFirstDrawsTheWindow)
{
    const struct {
        const char* what;
        int firstPresent; // ms
        std::vector<TimedClick> clicks;
    } cases[] = {
        {"presented half a second after it was shown", 500, {{120, 140, false}, {190, 210, false}, {320, 340, true}}},
        {"presented a second after it was shown, a press held past the quarter second",
         1000,
         {{150, 280, false}, {300, 330, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<bool> taken = ClicksOnceShown(c.firstPresent, 0, 0, c.clicks);
        for (size_t i = 0; i < c.clicks.size(); ++i)
            EXPECT_EQ(taken[i], c.clicks[i].counts) << "the click pressed " << c.clicks[i].press << " ms after";
    }
}

// A press is judged by when it can have been made, never by when a frame
// reads it: the system tells only which take-in brought it (after a present,
// or as a frame begins), so it counts as made when the take-in before began.
// One made in the quarter second and read after it (a slow frame) never acts,
// however it is let go. One made after the quarter second acts once a take-in
// begun after the quarter second can have brought it: read by a slow frame
// that began inside the quarter second, it can have been made as that frame
// began, and the guard errs toward dropping it.
TEST_F(GuiWindowTest, APressMadeInTheQuarterSecondIsDroppedThoughAFrameReadsItAfter)
{
    const struct {
        const char* what;
        int stallFrom, stallTo; // no frame samples in between, ms
        std::vector<TimedClick> clicks;
    } cases[] = {
        {"held through a slow frame, let go after it", 0, 400, {{100, 500, false}, {600, 620, true}}},
        {"tapped within a slow frame", 0, 400, {{100, 150, false}, {600, 620, true}}},
        {"made just before the end, read just after", 240, 260, {{245, 300, false}, {400, 420, true}}},
        {"made after the end, read by the frame after", 0, 0, {{300, 320, true}}},
        {"made after the end, read by a slow frame that began after it", 260, 400, {{300, 320, true}}},
        {"made after the end, read by a slow frame that began before it", 200, 400, {{300, 320, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<bool> taken = ClicksOnceShown(0, c.stallFrom, c.stallTo, c.clicks);
        for (size_t i = 0; i < c.clicks.size(); ++i)
            EXPECT_EQ(taken[i], c.clicks[i].counts) << "the click pressed " << c.clicks[i].press << " ms after";
    }
}

// A screen that counts the clicks of A as the front events show them.
TEST_F(GuiWindowTest, OneClickIsSeenOnceBehindABacklog)
{
    ButtonRow("Many", 8, 50, 500, 40, 20);

    int clicks = 0;
    auto frame = [&](float x, float y, bool down) {
        h.Frame(x, y, down);
        clicks += h.fronts.back() == "A:2";
    };
    // The mouse goes straight to A and clicks while twelve events wait.
    frame(120, 120, false);
    frame(120, 120, true);
    frame(120, 120, false);
    for (int i = 0; i < 20; ++i)
        frame(120, 120, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.gui.GetEventCount(), 0u);
}

// A click that waits behind other events (frames slower than the events come
// in: a window just shown queues one for each of its widgets) counts for
// what the player saw when making it: it reaches the screens once, though the
// pointer left the button since, but not once its window has closed. Events
// that no longer stand (their window closed) hold it up no frame.
TEST_F(GuiWindowTest, AClickBehindOtherEventsStandsUntilItsWindowCloses)
{
    GuiContainer* other = ButtonRow("Many", 8, 50, 500, 40, 20);

    const struct {
        const char* what;
        float awayX;      // where the pointer goes right after the click
        bool closeWindow; // the click's window closes before its turn
        bool closeOther;  // the other window closes before the click's turn
        int within;       // the most frames after the click's until it shows; -1 never
    } cases[] = {
        {"the pointer stays on the button", 120, false, false, 12},
        {"the pointer leaves the button at once", 5, false, false, 12},
        {"the other window closes meanwhile", 5, false, true, 3},
        {"the button's window closes meanwhile", 120, true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.fronts.clear();
        win->SetDisabled(true);
        other->SetDisabled(true);
        win->SetDisabled(false);
        other->SetDisabled(false);
        // Five frames a second. The pointer goes straight to A, and clicks
        // once the window takes presses, while both windows' events wait; a
        // press and release between two frames.
        for (int i = 0; i < 3; ++i)
            h.Frame(120, 120, false, {}, 0, 0.2f);
        h.Button(120, 120, true);
        h.Button(120, 120, false);
        h.Frame(120, 120, false, {}, 0, 0.2f);
        const long clickFrame = static_cast<long>(h.fronts.size());
        h.Frame(c.awayX, 120, false, {}, 0, 0.2f);
        if (c.closeWindow)
            win->SetDisabled(true);
        if (c.closeOther)
            other->SetDisabled(true);
        for (int i = 0; i < 24; ++i)
            h.Frame(c.awayX, 120, false, {}, 0, 0.2f);
        const auto click = std::find(h.fronts.begin(), h.fronts.end(), "A:2");
        EXPECT_EQ(std::count(h.fronts.begin(), h.fronts.end(), "A:2"), c.within < 0 ? 0 : 1);
        if (c.within >= 0) {
            EXPECT_LE(click - h.fronts.begin() - clickFrame, c.within);
        }
        EXPECT_EQ(h.gui.GetEventCount(), 0u);
    }
}

// A press and a release between two frames count where each was made, in
// their order, whatever the pointer does before the frame reads them; what a
// held press drags over follows the pointer.
TEST_F(GuiWindowTest, APressAndAReleaseCountWhereTheyWereMade)
{
    struct Step {
        char kind; // 'f' a frame with the pointer at (x, y), 'd' down and 'u' up made at (x, y)
        float x, y;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> clicks;
    } cases[] = {
        {"a release, then at once a move off the button",
         {{'f', 120, 120}, {'d', 120, 120}, {'f', 120, 120}, {'u', 121, 121}, {'f', 5, 5}},
         {"A"}},
        {"a tap, then at once a move onto another button",
         {{'f', 120, 120}, {'d', 120, 120}, {'u', 120, 120}, {'f', 170, 120}, {'f', 170, 120}},
         {"A"}},
        {"two clicks between two frames, the second on another button",
         {{'f', 120, 120}, {'d', 120, 120}, {'u', 120, 120}, {'d', 170, 120}, {'u', 170, 120}, {'f', 5, 5}},
         {"A", "B"}},
        {"a press dragged onto another button and released there",
         {{'f', 120, 120}, {'d', 120, 120}, {'f', 170, 120}, {'u', 170, 120}, {'f', 170, 120}},
         {}},
    };
    std::vector<std::string> clicks;
    h.afterGui = [&] {
        if (GuiElement* click = h.gui.GetClick())
            clicks.push_back(click->GetName());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win->SetDisabled(true);
        win->SetDisabled(false);
        for (int i = 0; i < 30; ++i)
            h.Frame(0, 0, false, {}, 0, 0.05f);
        clicks.clear();
        float x = 0, y = 0;
        bool down = false;
        for (const Step& step : c.steps) {
            if (step.kind == 'f') {
                x = step.x;
                y = step.y;
                h.Frame(x, y, down, {}, 0, 0.05f);
            } else {
                down = step.kind == 'd';
                h.Button(step.x, step.y, down);
            }
        }
        for (int i = 0; i < 20; ++i)
            h.Frame(x, y, false, {}, 0, 0.05f);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// A key that stands for a button: its click is the front of the frame it is
// pushed in, ahead of the events that wait, and gone at the frame's end; the
// window's button of that name keeps its own state, and a name that no
// window holds is clicked all the same.
TEST_F(GuiWindowTest, AKeyClickIsSeenInItsFrameAheadOfTheQueueAlsoWithoutItsButton)
{
    const char* key = nullptr;
    Fronts seen;
    h.afterGui = [&] {
        if (key)
            h.gui.PushKeyClick(key);
        const GuiElement* front = h.gui.GetEvent();
        seen.push_back(front ? front->GetName() + ":" + std::to_string(front->GetState()) : "-");
    };
    for (const char* pushed :
         {static_cast<const char*>(nullptr), "B", static_cast<const char*>(nullptr), "Gone",
          static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr)}) {
        key = pushed;
        h.Frame(0, 0, false);
    }
    EXPECT_EQ(seen, (Fronts{"A:4", "B:2", "B:4", "Gone:2", "C:4", "Win:4", "-"}));
    EXPECT_EQ(State("B"), GuiElement::kOut);
    EXPECT_EQ(h.gui.GetEventCount(), 0u);
}

TEST_F(GuiWindowTest, APressedChildMovesFirstPastEveryOtherForAnyNumberOfChildren)
{
    GuiContainer* big = ButtonRow("Big", 40, 10, 300, 8, 8);
    h.Frame(394, 304, true); // presses B39
    h.Frame(394, 304, true); // the next update routes it first
    const auto& children = big->GetChildren();
    ASSERT_EQ(children.size(), 40u);
    EXPECT_EQ(children[0]->GetName(), "B39");
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(children[static_cast<size_t>(i) + 1]->GetName(), "B" + std::to_string(i));
    EXPECT_EQ(big->GetGuiElement("B39")->GetState(), 1);

    // A window whose first child is disabled: the pressed one stops behind it.
    WriteTestFile("three2.gui", R"(W = {
      {Type = 'image', Name = 'Pic', Image = 'skin.png'},
      {Type = 'button', Name = 'A', Pos = {0, 400}, Normal = {0, 0, 10, 10}},
      {Type = 'button', Name = 'P', Pos = {20, 400}, Normal = {0, 0, 10, 10}}})");
    GuiContainer* w = h.gui.CreateContainer("three2.gui", "W");
    h.Frame(0, 0, false);
    h.Frame(25, 405, true);
    h.Frame(25, 405, true);
    std::vector<std::string> order;
    for (GuiElement* child : w->GetChildren())
        order.push_back(child->GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"Pic", "P", "A"}));
}

TEST_F(GuiWindowTest, TheLoaderMakesWidgetsByTypeAndReportsNamesTakenTwice)
{
    WriteTestFile("types.gui", R"(T = {
      Pos = {1, 2}, WinEx = {},
      {Type = "Button", Name = "Go", Normal = {0, 0, 10, 10}},
      {Type = "frame", Name = "F"},
      {Name = "NoType"},
      {Type = "text", Name = "go", Caption = "x"},
      {Type = "image", Name = "Pic"}})");
    ReportCatcher reports;
    GuiContainer* t = h.gui.CreateContainer("types.gui", "T");
    EXPECT_EQ(reports.Descriptions(),
              (std::vector<std::string>{"Gui Element with the name go already exists. (GuiContainer::AddGuiElement)"}));
    ASSERT_EQ(t->GetChildren().size(), 3u);
    EXPECT_NE(Find<GuiButton>(t, "GO"), nullptr);
    EXPECT_EQ(Find<GuiText>(t, "go"), nullptr); // the first of the name is a button
    EXPECT_EQ(Find<GuiButton>(t, "Pic"), nullptr);
    EXPECT_NE(Find<GuiImage>(t, "pic"), nullptr);
    EXPECT_EQ(Find<GuiImage>(t, "nothing"), nullptr);
    EXPECT_EQ(Find<GuiImage>(nullptr, "pic"), nullptr);
}

TEST_F(GuiWindowTest, AWidgetWithoutANameIsReportedByItsClassAndKept)
{
    WriteTestFile("nameless.gui", R"(N = {{Type = "button"}, {Type = "text"}, {Type = "checkbox"}, {Type = "list"},
      {Type = "slider"}, {Type = "edit"}, {Type = "image"}})");
    ReportCatcher reports;
    GuiContainer* n = h.gui.CreateContainer("nameless.gui", "N");
    std::vector<std::string> expected;
    for (const char* c : {"GuiButton", "GuiText", "GuiCheckBox", "GuiList", "GuiSlider", "GuiEdit", "GuiImage"})
        expected.push_back(std::string("Teg 'Name' not found. (") + c + "::" + c + ")");
    // The second and later share the empty name with the first.
    for (int i = 0; i < 6; ++i)
        expected.push_back("Gui Element with the name  already exists. (GuiContainer::AddGuiElement)");
    const std::vector<std::string>& seen = reports.Descriptions();
    EXPECT_EQ(n->GetChildren().size(), 7u);
    for (const std::string& e : expected)
        EXPECT_NE(std::find(seen.begin(), seen.end(), e), seen.end()) << e;
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(GuiWindowTest, AMissingTableIsReportedOnceAndGivesAnEmptyWorkingWindow)
{
    ReportCatcher reports;
    GuiContainer* none = h.gui.CreateContainer("three.gui", "Nope");
    EXPECT_EQ(reports.Descriptions(),
              (std::vector<std::string>{"Nope not found: three.gui (GuiManager::CreateContainer)"}));
    EXPECT_EQ(none->GetName(), "Nope");
    EXPECT_TRUE(none->GetChildren().empty());
    h.Frame(0, 0, false);
    h.Drawn([&] { none->Render(); });
    EXPECT_TRUE(h.Device().mDraws.empty());
}

// A window file that cannot be used is one report for the whole run,
// however many windows are made from it and whoever else reads it (a screen
// reading its texts); each window reads the file once. A file that runs well
// but lacks a window's table says which, once.
TEST(GuiWindowFile, AFaultyFileIsReportedOnceAndReadOncePerWindow)
{
    const char kFile[] = "dialog.gui";
    const std::string kNotFound = " not found: dialog.gui (GuiManager::CreateContainer)";
    const struct {
        const char* what;
        const char* text; // null: no such file
        std::vector<const char*> tables;
        std::vector<std::string> reports; // the boxes
        int lines;                        // lines on standard error, boxes included
        size_t windowsRead;               // windows with their button
        bool failed;                      // as the screen's read finds the file
    } cases[] = {
        {"empty", "", {"Options"}, {"Empty file: dialog.gui"}, 1, 0, true},
        {"empty, two windows", "", {"DeletePlayer", "DeleteLastPlayer"}, {"Empty file: dialog.gui"}, 1, 0, true},
        {"syntax error, two windows", "DeletePlayer = {\n", {"DeletePlayer", "DeleteLastPlayer"}, {}, 1, 0, true},
        {"missing", nullptr, {"DeletePlayer", "DeleteLastPlayer"}, {"File not load: dialog.gui"}, 1, 0, true},
        {"failing after its first window",
         "DeletePlayer = {{Type = 'button', Name = 'Yes'}}\nerror('stop')\nDeleteLastPlayer = {}",
         {"DeletePlayer", "DeleteLastPlayer"},
         {},
         1,
         1,
         true},
        {"without two of the tables asked",
         "Options = {{Type = 'button', Name = 'Yes'}}\nText01 = 'Go on?'",
         {"Options", "DeletePlayer", "Text01"},
         {"DeletePlayer" + kNotFound, "Text01" + kNotFound},
         2,
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTestFolder folder(std::string("case") + std::to_string(&c - cases));
        GuiHarness h;
        if (c.text)
            WriteTestFile(kFile, c.text);
        FileOpens opens(kFile);
        ReportCatcher reports;
        CapturedStderr err;
        size_t windowsRead = 0;
        for (const char* table : c.tables) {
            GuiContainer* window = h.gui.CreateContainer(kFile, table);
            EXPECT_EQ(window->GetName(), table);
            windowsRead += window->GetGuiElement("Yes") != nullptr;
        }
        // A screen reads its texts from the same file.
        LuaScript texts;
        texts.DoFile(kFile, true);
        EXPECT_EQ(texts.FileFailed(), c.failed);
        EXPECT_EQ(reports.Descriptions(), c.reports);
        EXPECT_EQ(static_cast<int>(err.Lines().size()), c.lines) << err.Text();
        EXPECT_EQ(windowsRead, c.windowsRead);
        if (c.text) {
            EXPECT_EQ(opens.Count(), static_cast<int>(c.tables.size()) + 1);
        }
    }
}

TEST_F(GuiWindowTest, WindowsAlignOnTheirPositionBySize)
{
    WriteTestFile("align.gui", R"(
      Plain = {Image = "skin.png", SrcRect = {0, 0, 200, 50}, Pos = {400, 300}, HAlign = "center"}
      Framed = {Image = "skin.png", SrcRect = {0, 0, 48, 48}, Pos = {400, 300}, HAlign = "center", VAlign = "center",
                WinEx = {WinSize = {360, 280}, AngleScrSize = {16, 16}}}
      Corner = {Image = "skin.png", SrcRect = {0, 0, 200, 50}, Pos = {400, 300}, HAlign = "right", VAlign = "bottom"}
      Cased = {Image = "skin.png", SrcRect = {0, 0, 200, 50}, Pos = {400, 300}, HAlign = "Center"})");
    EXPECT_EQ(h.gui.CreateContainer("align.gui", "Plain")->GetPosition(), Vector2(300, 300));
    EXPECT_EQ(h.gui.CreateContainer("align.gui", "Framed")->GetPosition(), Vector2(220, 160));
    EXPECT_EQ(h.gui.CreateContainer("align.gui", "Corner")->GetPosition(), Vector2(200, 250));
    EXPECT_EQ(h.gui.CreateContainer("align.gui", "Cased")->GetPosition(), Vector2(400, 300));
}

TEST_F(GuiWindowTest, TheFrameTilesItsEdgesAndCentreInsideTheFrame)
{
    WriteTestFile("frame.gui", R"(
      F = {Image = "skin.png", SrcRect = {0, 0, 36, 40}, Pos = {100, 50},
           WinEx = {WinSize = {100, 60}, AngleScrSize = {10, 12}}}
      NoCorner = {Image = "skin.png", SrcRect = {0, 0, 36, 40}, WinEx = {WinSize = {100, 60}}}
      NoEdge = {Image = "skin.png", SrcRect = {0, 0, 20, 24}, WinEx = {WinSize = {100, 60}, AngleScrSize = {10, 12}}}
      Huge = {Image = "skin.png", SrcRect = {0, 0, 36, 40}, WinEx = {WinSize = {1e30, 40}, AngleScrSize = {10, 12}}}
      Endless = {Image = "skin.png", SrcRect = {0, 0, 36, 40}, WinEx = {WinSize = {1/0, 0/0}, AngleScrSize = {10, 12}}})");
    GuiContainer* f = h.gui.CreateContainer("frame.gui", "F");
    EXPECT_EQ(f->GetFrameRect(GuiContainer::kTop), Rect(10, 0, 26, 12));
    EXPECT_EQ(f->GetFrameRect(GuiContainer::kCentre), Rect(10, 12, 26, 28));
    auto v = h.Drawn([&] { f->Render(); });
    ASSERT_GE(v.size(), 16u);
    // Corners first, at the frame's four corners.
    EXPECT_EQ(Vector2(v[3].x, v[3].y), Vector2(100, 50));
    EXPECT_EQ(Vector2(v[7].x, v[7].y), Vector2(190, 50));
    EXPECT_EQ(Vector2(v[11].x, v[11].y), Vector2(100, 98));
    EXPECT_EQ(Vector2(v[15].x, v[15].y), Vector2(190, 98));
    // Nothing of the tiles lies outside the frame, and the centre starts one corner in.
    bool centreStart = false;
    for (size_t i = 16; i < v.size(); ++i) {
        EXPECT_GE(v[i].x, 100.0f);
        EXPECT_LE(v[i].x, 200.0f);
        EXPECT_GE(v[i].y, 50.0f);
        EXPECT_LE(v[i].y, 110.0f);
        centreStart |= v[i].x == 110.0f && v[i].y == 62.0f;
    }
    EXPECT_TRUE(centreStart);
    // Edges of no length draw no tiles; a frame of absurd size ends.
    for (const char* name : {"NoCorner", "NoEdge", "Huge", "Endless"}) {
        GuiContainer* w = h.gui.CreateContainer("frame.gui", name);
        auto drawn = h.Drawn([&] { w->Render(); });
        if (std::string(name) == "NoCorner" || std::string(name) == "NoEdge") {
            EXPECT_LE(drawn.size(), 16u) << name;
        }
    }
}

TEST_F(GuiWindowTest, ATextsCaptionFollowsTheWindow)
{
    WriteTestFile("text.gui", R"(T = {Pos = {300, 200},
      {Type = "text", Name = "Say", Font = "fixture.fnt", Caption = "Hi", TextArea = {10, 5, 210, 25}}})");
    GuiContainer* t = h.gui.CreateContainer("text.gui", "T");
    h.Frame(0, 0, false);
    EXPECT_EQ(Find<GuiText>(t, "Say")->mCaption.GetArea(), Rect(310, 205, 510, 225));
}

// A window fading in is coloured as a whole; its pictures take the colour and
// its texts are tinted by it, so a gold title stays gold at every step.
TEST_F(GuiWindowTest, AWindowsColourTintsItsTextsWhichKeepTheirOwnHue)
{
    WriteTestFile("tint.gui", R"(W = {Image = "skin.png", SrcRect = {0, 0, 200, 100},
      {Type = "text", Name = "Title", Font = "fixture.fnt", Caption = "Hi", TextArea = {10, 5, 210, 25},
       Colour = {1, 0.8, 0.2, 1}},
      {Type = "button", Name = "Ok", Image = "skin.png", Pos = {10, 40}, Normal = {0, 0, 40, 20}, Caption = "Ok",
       TextNormal = {Font = "fixture.fnt", TextArea = {0, 0, 40, 20}, Colour = {0.2, 0.4, 1, 1}}},
      {Type = "image", Name = "Pic", Image = "skin.png", Pos = {60, 40}}})");
    GuiContainer* w = h.gui.CreateContainer("tint.gui", "W");
    h.Frame(0, 0, false);
    struct Case {
        Colour colour;
        std::set<uint32_t> drawn; // pictures, the gold title, the blue caption
    } cases[] = {
        {{1, 1, 1, 0.5f}, {0x80FFFFFF, 0x80FFCC33, 0x803366FF}},
        {{0, 1, 1, 1}, {0xFF00FFFF, 0xFF00CC33, 0xFF0066FF}},
        // Faded in fully, the file's own colours again: nothing is lost on the way.
        {{1, 1, 1, 1}, {0xFFFFFFFF, 0xFFFFCC33, 0xFF3366FF}},
    };
    for (const Case& c : cases) {
        w->SetColour(c.colour);
        std::set<uint32_t> drawn;
        for (const platform::Vertex& v : h.Drawn([&] { w->Render(); }))
            drawn.insert(platform::ArgbFromVertexColour(v.colour));
        EXPECT_EQ(drawn, c.drawn) << c.colour.r << " " << c.colour.a;
    }
}

TEST_F(GuiWindowTest, AnImageNeverEntersTheQueue)
{
    WriteTestFile("pic.gui", R"(P = {{Type = "image", Name = "Pic", Image = "skin.png", Pos = {0, 0}}})");
    GuiContainer* p = h.gui.CreateContainer("pic.gui", "P");
    for (int i = 0; i < 4; ++i)
        h.Frame(0, 0, false); // drains the three buttons and their window
    h.Frame(10, 10, true);
    h.Frame(10, 10, false);
    for (const std::string& front : h.fronts)
        EXPECT_NE(front.rfind("Pic", 0), 0u) << front;
    EXPECT_TRUE(Find<GuiImage>(p, "Pic")->IsDisabled());
}

} // namespace
