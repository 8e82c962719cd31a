/*
 * Presents a control made of buttons to accessibility clients. An empty path stands for the
 * control itself and a path of one index for a button; names, bounds and states are read from the
 * model at each request. Changes are not noticed by themselves: the owner calls StatesMaybeChanged
 * and NameChanged, which send the events.
 */
#include "ui/accessibility/AccessibleButtons.h"

namespace ui::accessibility {

AccessibleButtons::AccessibleButtons(ButtonsModel& model, long role)
    : model_(model),
      role_(role),
      server_(*this, role == ROLE_SYSTEM_TITLEBAR ? OBJID_TITLEBAR : OBJID_CLIENT) {}

// A button counts as unavailable when the whole control is disabled, even if the model has the
// button itself enabled.
bool AccessibleButtons::Available(int button) const {
    return model_.ButtonEnabled(ButtonsModel::kSelf) &&
           (button == ButtonsModel::kSelf || model_.ButtonEnabled(button));
}

int AccessibleButtons::ChildCount(const Path& node) const {
    return node.empty() ? model_.ButtonCount() : 0;
}

long AccessibleButtons::Role(const Path& node) const {
    return node.empty() ? role_ : ROLE_SYSTEM_PUSHBUTTON;
}

std::wstring AccessibleButtons::Name(const Path& node) const {
    return model_.ButtonName(ButtonOf(node));
}

long AccessibleButtons::State(const Path& node) const {
    const int button = ButtonOf(node);
    long state = 0;
    if (!Available(button)) state |= STATE_SYSTEM_UNAVAILABLE;
    // Focusable is reported only if the control's own role is a push button, so the buttons of a
    // title bar do not get it.
    if (IsButton(node) && role_ == ROLE_SYSTEM_PUSHBUTTON && !(state & STATE_SYSTEM_UNAVAILABLE))
        state |= STATE_SYSTEM_FOCUSABLE;
    if (model_.ButtonFocused(button)) state |= STATE_SYSTEM_FOCUSED;
    return state;
}

RECT AccessibleButtons::Bounds(const Path& node) const {
    return model_.ButtonBounds(ButtonOf(node));
}

std::wstring AccessibleButtons::DefaultAction(const Path& node) const {
    return IsButton(node) ? L"按下" : L"";
}

void AccessibleButtons::DoDefaultAction(const Path& node) {
    const int button = ButtonOf(node);
    // A client may ask at any time, so a request for an unavailable button is ignored.
    if (IsButton(node) && Available(button)) model_.PressButton(button);
}

std::optional<Path> AccessibleButtons::Focus() const {
    if (model_.ButtonFocused(ButtonsModel::kSelf)) return Path{};
    return std::nullopt;
}

void AccessibleButtons::StatesMaybeChanged(HWND hwnd) {
    const int count = model_.ButtonCount();
    // A changed number of buttons also starts the record afresh, without events.
    if (told_available_.size() != size_t(count)) {  // the first look: nothing to tell yet
        told_available_.clear();
        for (int i = 0; i < count; ++i) told_available_.push_back(Available(i));
        return;
    }
    for (int i = 0; i < count; ++i) {
        const bool available = Available(i);
        if (available == told_available_[size_t(i)]) continue;
        // With {true, true} on record and button 1 now disabled, one event goes out for {1}, and
        // the next call finds no difference.
        told_available_[size_t(i)] = available;
        server_.Notify(hwnd, EVENT_OBJECT_STATECHANGE, {i});
    }
}

void AccessibleButtons::NameChanged(HWND hwnd, int button) {
    server_.Notify(hwnd, EVENT_OBJECT_NAMECHANGE,
                   button == ButtonsModel::kSelf ? Path{} : Path{button});
}

}  // namespace ui::accessibility
