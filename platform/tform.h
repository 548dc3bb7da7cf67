#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QScrollBar;

namespace platform {

// A window built from a form description. Its controls keep their stored places; when the
// client area is smaller than their extent, scroll bars appear and scroll the controls, by 8
// pixels an arrow click, and a control that gets the focus is scrolled into view.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)

public:
    explicit TForm(QWidget* parent = nullptr);

    // Where the window's outer top-left corner opens on the screen.
    QPoint designedPosition() const { return designedPosition_; }
    void setDesignedPosition(const QPoint& position);

    // The window font's character height in pixels.
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);

    // Runs once the form description is applied: takes the controls' extent for the scroll
    // bars, then raises the creation event.
    void Loaded();

    // Asks the form to close; for the main form, the application takes that as a request to
    // terminate.
    void Close();

signals:
    void OnCreate(QObject* Sender);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The installed family where the asked-for one is missing, and no desktop font's face.
    void ResolveFont();
    QScrollBar* CreateScrollBar(Qt::Orientation orientation);
    void MeasureControls();
    void UpdateScrollBars();
    // Scrolls by the least that shows the whole control, when it is not in view.
    void ScrollIntoView(const QWidget* control);
    void ScrollTo(QPoint offset);

    QPoint designedPosition_;
    QSize controlsExtent_;
    QPoint scrollOffset_;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    // The square between the two bars, in the face colour.
    QWidget* barCorner_ = nullptr;
};

}  // namespace platform
