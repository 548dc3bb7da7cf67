#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QScrollBar;

namespace platform {

// A window built from a form description. Its controls keep their stored places; when the
// client area is smaller than their extent, scroll bars appear and scroll the controls.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(int designTextHeight READ designTextHeight WRITE setDesignTextHeight)

public:
    explicit TForm(QWidget* parent = nullptr);

    // Where the window's outer top-left corner opens on the screen.
    QPoint designedPosition() const { return designedPosition_; }
    void setDesignedPosition(const QPoint& position);

    // The window font's character height in pixels.
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);

    // The text height the stored places and sizes were made for.
    int designTextHeight() const { return designTextHeight_; }
    void setDesignTextHeight(int pixels) { designTextHeight_ = pixels; }

    // The height of a character in the window's font as this screen shows it: the font's em
    // size in pixels, not its line spacing.
    int MeasuredTextHeight() const;

    // Runs once the form description is applied: adapts the layout to the screen's text
    // height, then raises the creation event.
    void Loaded();

    // Scales every control's place and size by measured / designed; the window keeps its size.
    void ScaleControls(int measured, int designed);

    // Asks the form to close; closing the main form asks the application to terminate.
    void Close();

signals:
    void OnCreate(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* CreateScrollBar(Qt::Orientation orientation);
    void MeasureControls();
    void UpdateScrollBars();
    void ScrollTo(QPoint offset);

    QPoint designedPosition_;
    int designTextHeight_ = 0;
    QSize controlsExtent_;
    QPoint scrollOffset_;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
};

}  // namespace platform
