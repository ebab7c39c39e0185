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
    // The element of the oldest event while that event stands; null
    // otherwise and when nothing is queued. A click stands until its element
    // is withdrawn (its window closed or opened anew) or hidden: it counts
    // for what the player saw when making it, whatever the pointer did since
    // and however many events waited before it on slow frames. Any other
    // event stands while its element is still in the state it was queued
    // with: a hover the pointer has left plays no sound.
    GuiElement* GetEvent() const;
    // The state the oldest event was queued with; kReset when none waits.
    int GetEventState() const;
    // The element of the oldest event when that is a click that stands.
    GuiElement* GetClick() const;
    // Removes the oldest event, and the ones behind it that no longer stand
    // and would show nothing, so that they hold up no click; the frame calls
    // it once.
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
        unsigned withdrawals;
    };
    static bool Stands(const Event& event);
    std::deque<Event> mEvents;
    KeyElement mKeyElement;
};
