#pragma once
// What the pointer resting on a control says: what it does and its unit.
// Each window hands its controls' tips over by object name once it has
// built them; a name with an index ("Option3(1)", "Text1_2") takes the tip
// of its group ("Option3", "Text1") unless it has one of its own. A radio
// button or box without a tip of its own shows its group box's, as Qt
// passes the tooltip request on to the parent.

#include <QWidget>

namespace elemira {

// Sets the tip of every child of window that has none yet and whose object
// name (or group name) the table knows.
void GiveControlTips(QWidget& window);

// The tip shown for widget: its own, or the nearest one above it inside its
// window. Empty when none.
QString ShownToolTip(const QWidget& widget);

}  // namespace elemira
