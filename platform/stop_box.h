#pragma once

class QString;
class QWidget;

namespace platform {

// Shows a modal message box with a stop icon and one OK button, and returns once it is
// answered. With an owner, the box belongs to it and the owner takes no input meanwhile;
// without one, the box stands alone and every window of the program waits for it.
//
// On Windows this is the system's own box, with its stop sound, its keys and its Ctrl+C copy of
// the text; elsewhere it is Qt's, which follows the desktop's look in the same way.
void ShowStopBox(QWidget* owner, const QString& caption, const QString& text);

}  // namespace platform
