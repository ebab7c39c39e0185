#pragma once
#include "engine/Gui/GuiContainer.h"
#include "engine/Util/Singleton.h"

#include <deque>
#include <string>

// Owns the GUI windows, updates them once per frame and queues the events
// that the screens read: every change of an element's mouse state.
class GuiManager : public GuiContainer, public Singleton<GuiManager> {
public:
    GuiManager() = default;
    ~GuiManager() override;

    // Loads the window of that table from the file, in one run of it, and
    // keeps it; without the table an empty window is returned. A table
    // missing from a file that ran well is reported; a file that is missing,
    // empty or broken was reported by its read, once a run however many
    // windows come from it, and its tables go unreported.
    GuiContainer* CreateContainer(const std::string& file, const std::string& table);

    // Every window, in creation order.
    void Update() override;
    // Screens draw the windows they want themselves.
    void Render() override {}

    // Queues the element with the state it has now.
    void PushEvent(GuiElement* element);
    // The element of the oldest event, while the element is still in the
    // state it was queued with; null otherwise and when nothing is queued.
    // So a click reaches the screens once, however many older events of the
    // same element wait before it.
    GuiElement* GetEvent() const;
    // Removes the oldest event; the frame calls it once.
    void PopEvent();
    // A click from the keyboard on the element of that name, put before every
    // queued event, so the screens see it in this frame and the frame removes
    // it. It stands for the button whether or not a window holds one of that
    // name: a key that a screen gives to a button still works when the
    // window's file lacks the button or could not be read.
    void PushKeyClick(const std::string& name);
    size_t GetEventCount() const { return mEvents.size(); }

    static GuiManager* GetSingleton();

private:
    // The element of key clicks: in no window, so nothing updates its state.
    class KeyElement : public GuiElement {
    public:
        void Click(const std::string& name)
        {
            mName = name;
            mState = kClicked;
        }
    };

    struct Event {
        GuiElement* element;
        int state;
    };
    std::deque<Event> mEvents;
    KeyElement mKeyElement;
};
