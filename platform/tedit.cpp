#include "platform/tedit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <limits>
#include <optional>
#include <utility>

#include "platform/guard.h"

namespace platform {

namespace {

constexpr char Discarded = 0;
constexpr char Backspace = '\b';

// One byte per character: ASCII as itself; any other character as a byte above 127, which
// stands for it without being any ASCII character.
char CharacterByte(QChar character) {
    const char16_t c = character.unicode();
    return static_cast<char>(c < 0x80 ? c : 0x80 | (c & 0x7f));
}

// The character byte a key press types, if it types one. Ctrl with a letter types the control
// character of that letter (Ctrl+V is 22), and Ctrl with Backspace the delete character (127),
// as a Windows keyboard types them: the key handler sees them as characters, and the field's
// own shortcuts for those keys (paste, delete the word before the cursor) run only when the
// handler keeps the character.
std::optional<char> TypedByte(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace && event.modifiers().testFlag(Qt::ControlModifier)) {
        return '\x7f';
    }
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        return static_cast<char>(event.key() - Qt::Key_A + 1);
    }
    if (modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Backspace:
            return Backspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return '\r';
        case Qt::Key_Escape:
            return '\x1b';
        default:
            break;
    }
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() == 0x7f || text.at(0).unicode() < 0x20) {
        return std::nullopt;
    }
    return CharacterByte(text.at(0));
}

// A menu of the items of `commands`, each of which names its command in its data. Its items
// run nothing themselves: the command chosen runs once the menu has closed.
QMenu* MenuOfCommands(const QMenu& commands, QWidget* parent) {
    auto* menu = new QMenu(commands.title(), parent);
    for (QAction* command : commands.actions()) {
        if (command->isSeparator()) {
            menu->addSeparator();
        } else if (const QMenu* submenu = command->menu()) {
            menu->addMenu(MenuOfCommands(*submenu, menu));
        } else {
            QAction* item = menu->addAction(command->icon(), command->text());
            item->setEnabled(command->isEnabled());
            item->setData(QVariant::fromValue(static_cast<QObject*>(command)));
        }
    }
    return menu;
}

// The command that an item of MenuOfCommands names, or none for no item.
QAction* CommandOf(const QAction* item) {
    return item == nullptr ? nullptr : qobject_cast<QAction*>(item->data().value<QObject*>());
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // A field takes text of any length; Qt's own limit would cut a paste at 32,767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this,
            [this] { Guard([this] { emit OnChange(this); }); });
}

void TEdit::setColor(Color color) {
    color_ = color;
    if (color_ == clWindow) {
        // An empty palette inherits every colour again.
        setPalette(QPalette());
    }
    UpdateColours();
}

void TEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Also raised when the system's colours change, and by UpdateColours itself, which then
    // finds nothing left to change.
    if (event->type() == QEvent::PaletteChange) {
        UpdateColours();
    }
}

void TEdit::UpdateColours() {
    if (color_ != clBtnFace) {
        return;
    }
    // The face colour's field is drawn like the window around it: its background in the
    // window's role, which the palette still inherits, and its text in the window text colour
    // of the window's labels. A platform theme may give labels a palette of their own: Qt 6.8's
    // for GNOME (gtk3) gives an inactive window a faded window text, which only the palettes it
    // gives labels, radio buttons and group boxes replace with the text colour.
    const QPalette labels = QApplication::palette("QLabel");
    QPalette colours = palette();
    bool changed = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& [field, brush] :
             {std::pair(QPalette::Base, colours.brush(group, QPalette::Window)),
              std::pair(QPalette::Text, labels.brush(group, QPalette::WindowText))}) {
            if (colours.brush(group, field) != brush) {
                colours.setBrush(group, field, brush);
                changed = true;
            }
        }
    }
    if (changed) {
        setPalette(colours);
    }
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    const QPointer<QMenu> commands = createStandardContextMenu();
    const QPointer<QMenu> menu = MenuOfCommands(*commands, this);
    // A menu is a window of its own and would take the application's font instead.
    menu->setFont(font());
    // A modal loop, as a system edit control's menu is: whatever runs the handling of this
    // event (the automatic display's handling of the input between two steps) waits until the
    // menu has closed, and then the chosen command runs, before anything else is handled. A
    // command that raises an error box thus does so outside the menu: the box's event loop,
    // run from inside the menu's handling of the choice, could delete the menu under it.
    if (QAction* command = CommandOf(menu->exec(event->globalPos()))) {
        command->trigger();
    }
    // Gone already if the field went while a box of the command was up.
    for (QMenu* done : {menu.data(), commands.data()}) {
        if (done != nullptr) {
            done->deleteLater();
        }
    }
}

bool TEdit::RaiseKeyPress(char key) {
    Guard([&] { emit OnKeyPress(this, key); });
    return key != Discarded;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<char> typed = TypedByte(*event);
    if (typed && !RaiseKeyPress(*typed)) {
        event->accept();
        return;
    }
    if (typed == Backspace && event->key() != Qt::Key_Backspace) {
        // Ctrl+H types the backspace character, which deletes as the Backspace key does.
        if (!isReadOnly()) {
            backspace();
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        // Qt's read-only field would still take an input method's text, and show its
        // composition; this one shows only what the program writes into it.
        event->accept();
        return;
    }
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Committed text is typed text: every character goes through the key handler.
    QString accepted;
    for (const QChar c : event->commitString()) {
        if (RaiseKeyPress(CharacterByte(c))) {
            accepted += c;
        }
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

}  // namespace platform
