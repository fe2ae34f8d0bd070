#pragma once
// Designer saves a container's children in its own order (the order they were created or put
// back), while a bar lists its groups and a group its buttons in their own order (a dragged
// button re-sorts, a group put back by undo joins the end). After every command of a form the
// plugin brings Designer's order in line with the one the user sees, so the saved form, Preview
// and a reopened file show what was designed.

class QDesignerFormWindowInterface;
class QDesignerFormEditorInterface;

namespace ombreldesigner {

// Orders the children of every bar and group of the form as the bar and its groups list them.
void SyncDesignedOrder(QDesignerFormWindowInterface* formWindow);

// Keeps the order in line for every form window of the form editor, present and to come.
void FollowDesignedOrder(QDesignerFormEditorInterface* core);

}  // namespace ombreldesigner
