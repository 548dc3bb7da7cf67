#include "platform/accessible_edit.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/tedit.h"

namespace platform {

namespace {

QAccessibleInterface* AccessibleField(const QString&, QObject* object) {
    auto* edit = qobject_cast<TEdit*>(object);
    return edit != nullptr ? new AccessibleEdit(edit) : nullptr;
}

// A stretch of the text, from its first position to the one after its last.
struct Item {
    int start;
    int end;
};

bool IsWholeText(QAccessible::TextBoundaryType boundary) {
    // A field shows one line; a paragraph is that line, and no boundary is the whole text too.
    return boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
           boundary == QAccessible::NoBoundary;
}

QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
        case QAccessible::WordBoundary:
            return QTextBoundaryFinder::Word;
        case QAccessible::SentenceBoundary:
            return QTextBoundaryFinder::Sentence;
        default:
            return QTextBoundaryFinder::Grapheme;
    }
}

// The positions where the text's items begin and end, ascending, from 0 to its length. Between
// two words the finder may also offer breaks that start and end nothing (inside a run of
// spaces): the run stays one item.
std::vector<int> ItemBoundaries(const QString& text, QAccessible::TextBoundaryType boundary) {
    std::vector<int> positions{0};
    if (text.isEmpty()) {
        return positions;
    }
    if (!IsWholeText(boundary)) {
        QTextBoundaryFinder finder(FinderType(boundary), text);
        for (qsizetype position = finder.toNextBoundary(); position > 0 && position < text.size();
             position = finder.toNextBoundary()) {
            if (finder.boundaryReasons().testAnyFlags(QTextBoundaryFinder::StartOfItem |
                                                      QTextBoundaryFinder::EndOfItem)) {
                positions.push_back(static_cast<int>(position));
            }
        }
    }
    positions.push_back(static_cast<int>(text.size()));
    return positions;
}

// The item at offset, 0 to the text's length: at the end the last one, or none (an empty item
// at the end) for characters, as the end of the text holds no character.
Item ItemAt(const std::vector<int>& boundaries, int offset, QAccessible::TextBoundaryType type) {
    const int length = boundaries.back();
    if (offset >= length) {
        const bool none = length == 0 || type == QAccessible::CharBoundary;
        return none ? Item{length, length} : Item{boundaries[boundaries.size() - 2], length};
    }
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    return {*(next - 1), *next};
}

}  // namespace

AccessibleEdit::AccessibleEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void AccessibleEdit::Install() {
    static const bool installed = (QAccessible::installFactory(&AccessibleField), true);
    Q_UNUSED(installed)
}

QLineEdit* AccessibleEdit::edit() const {
    return static_cast<QLineEdit*>(widget());
}

void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleEdit::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return edit()->text();
    }
    return QAccessibleWidget::text(type);
}

void AccessibleEdit::setText(QAccessible::Text type, const QString& value) {
    if (type == QAccessible::Value) {
        Edit(value);
    } else {
        QAccessibleWidget::setText(type, value);
    }
}

QAccessible::State AccessibleEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void AccessibleEdit::Edit(const QString& value) {
    if (!edit()->isReadOnly()) {
        edit()->setText(value);
    }
}

void AccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
}

int AccessibleEdit::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        edit()->deselect();
    }
}

void AccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleEdit::cursorPosition() const {
    return edit()->cursorPosition();
}

void AccessibleEdit::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

QString AccessibleEdit::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

QString AccessibleEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    const QString content = edit()->text();
    // By Qt's convention -2 stands for the caret and -1 for the end of the text.
    offset = offset == -2 ? cursorPosition() : offset == -1 ? int(content.size()) : offset;
    if (offset < 0 || offset > content.size()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const Item item = ItemAt(ItemBoundaries(content, boundaryType), offset, boundaryType);
    *startOffset = item.start;
    *endOffset = item.end;
    return content.mid(item.start, item.end - item.start);
}

QString AccessibleEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    textAtOffset(offset, boundaryType, startOffset, endOffset);
    if (*startOffset <= 0) {
        // Nothing comes before the first item (or the offset is outside the text).
        *endOffset = *startOffset;
        return {};
    }
    return textAtOffset(*startOffset - 1, boundaryType, startOffset, endOffset);
}

QString AccessibleEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    textAtOffset(offset, boundaryType, startOffset, endOffset);
    if (*endOffset < 0 || *endOffset >= characterCount()) {
        // Nothing comes after the last item (or the offset is outside the text).
        *startOffset = *endOffset;
        return {};
    }
    return textAtOffset(*endOffset, boundaryType, startOffset, endOffset);
}

int AccessibleEdit::characterCount() const {
    return int(edit()->text().size());
}

QRect AccessibleEdit::characterRect(int offset) const {
    const QString content = edit()->text();
    if (offset < 0 || offset >= content.size()) {
        return {};
    }
    QTextLayout layout(content, edit()->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The caret's rectangle places the text in the field, scrolled as it is: Qt's reaches five
    // pixels left of the caret's position.
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal origin = caret.left() + 5 - line.cursorToX(edit()->cursorPosition());
    const int left = qRound(origin + line.cursorToX(offset));
    const int right = qRound(origin + line.cursorToX(offset + 1));
    const QRect character(std::min(left, right), caret.top(), std::abs(right - left),
                          edit()->fontMetrics().height());
    return character.translated(edit()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleEdit::offsetAtPoint(const QPoint& point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void AccessibleEdit::scrollToSubstring(int startIndex, int endIndex) {
    // Putting the caret at each end scrolls the whole stretch into view where it fits.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString AccessibleEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    // The field's text is all in one font and colour.
    *startOffset = *endOffset = offset;
    return {};
}

void AccessibleEdit::deleteText(int startOffset, int endOffset) {
    Edit(edit()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleEdit::insertText(int offset, const QString& inserted) {
    Edit(edit()->text().insert(offset, inserted));
}

void AccessibleEdit::replaceText(int startOffset, int endOffset, const QString& inserted) {
    Edit(edit()->text().replace(startOffset, endOffset - startOffset, inserted));
}

}  // namespace platform
