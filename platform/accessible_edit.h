#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace platform {

// What a screen reader gets of a single-line field: its label as name, its text as value, and
// the text by characters, words, sentences and lines. Qt's own line edit interface answers a
// word or sentence query at the end of the text with a loop that never ends (Qt 6.4), so the
// field answers every text query itself, each from one pass over its text.
//
// The text is cut into items: grapheme clusters for characters; for words and sentences the
// words (or sentences) and the runs between them, as QTextBoundaryFinder finds them; the whole
// text is the one line. The item at an offset is the one that starts there or runs across it;
// at the end of the text it is the last item, the word the caret follows, or none for a
// character. The item before or after is its neighbour; where there is none the answer is
// empty, at the near end of the text. An offset outside the text gives an empty answer at -1.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(QLineEdit* edit);

    // Makes every field the platform creates answer through this interface.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& value) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: a read-only field takes no text from them.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& inserted) override;
    void replaceText(int startOffset, int endOffset, const QString& inserted) override;

private:
    QLineEdit* edit() const;
    // Sets the field's text, unless it is read-only.
    void Edit(const QString& value);
};

}  // namespace platform
