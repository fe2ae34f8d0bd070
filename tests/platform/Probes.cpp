/*
 * Turns what reaches a recorder or probe into lines of text in the journal handed to its
 * constructor; with no journal the events pass unrecorded. The notification and mouse handlers run
 * the inherited handler first and record afterwards. WndProc records first and passes the message
 * on last, so lines that the inherited handling causes follow the line of the message itself.
 */
#include "Probes.h"

namespace platform_tests {

using namespace vcl;

namespace {

// "Name(class)", the class as a receiver finds it: dynamic_cast shows whether the object is
// still whole, ClassName what its virtual table says.
std::string Described(TComponent* component) {
    if (!component) return "nil";
    // The most derived class is tried first, because a TOtherProbe would also pass the cast to
    // TProbe. Once a derived destructor has finished, casts to that class give null and ClassName
    // answers for the base part that is left.
    std::string kind = dynamic_cast<TOtherProbe*>(component) ? "TOtherProbe"
                       : dynamic_cast<TProbe*>(component)    ? "TProbe"
                       : dynamic_cast<TRecorder*>(component) ? "TRecorder"
                                                             : component->ClassName();
    return NameOf(component) + "(" + kind + ")";
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

std::string ButtonName(TMouseButton button) {
    switch (button) {
        case mbLeft: return "left";
        case mbRight: return "right";
        case mbMiddle: return "middle";
    }
    return "?";
}

void TRecorder::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (FJournal)
        FJournal->push_back(NameOf(this) + (operation == opRemove ? " remove " : " insert ") + Described(component));
    if (operation == opRemove && OnRemove) OnRemove(component);
}

void TProbe::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    Note((operation == opRemove ? "remove " : "insert ") + Described(component));
    if (operation == opRemove && OnRemove) OnRemove(component);
}

void TProbe::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_SIZE: {
            const TWMSize size{message};
            Note("size " + std::to_string(size.Width()) + "x" + std::to_string(size.Height()));
            break;
        }
        case CM_CONTROLCHANGE: {
            const TCMControlChange change{message};
            TControl* child = change.Control();
            // Membership is asked before the inherited handling runs, so "listed" tells whether
            // the child is in the list at the moment the message arrives.
            Note(std::string(change.Inserting() ? "control+ " : "control- ") + Described(child) +
                 (ContainsControl(child) ? " listed" : " unlisted"));
            break;
        }
        case CM_MOUSEENTER: Note("enter"); break;
        case CM_MOUSELEAVE: Note("leave"); break;
        case CM_DESIGNHITTEST: {
            const TCMDesignHitTest hit{message};
            Note("hittest " + Point(hit.X(), hit.Y()));
            // The answer is final: returning here keeps the inherited WndProc from replacing the
            // result.
            message.Result = DesignHitTest;
            return;
        }
        default: break;
    }
    TCustomControl::WndProc(message);
}

void TProbe::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    Note("down " + ButtonName(button) + " " + Point(x, y));
}

void TProbe::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (RecordMoves) Note("move " + Point(x, y));
}

void TProbe::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The line is recorded even when the inherited handler is skipped.
    if (!ReplaceMouseUp) TCustomControl::MouseUp(button, shift, x, y);
    Note("up " + ButtonName(button) + " " + Point(x, y));
}

}  // namespace platform_tests
