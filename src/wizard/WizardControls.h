#pragma once
// Small controls of the wizard window that Qt has no direct match for: the step pages (the
// original's tab control, whose Click event carries the previous tab), the up-down buttons, a
// clickable picture and the framing rectangle of the infeed pictures.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>

class QToolButton;

// The step pages. Setting Tab from code or otherwise raises tabClick(previousTab) synchronously,
// before SetTab returns, and only when the tab really changes. There are no clickable headers:
// every step change goes through SetTab. Pages out of sight have their updates turned off.
class WizardTabs : public QStackedWidget {
    Q_OBJECT
public:
    explicit WizardTabs(int tabs, QWidget* parent = nullptr);
    int Tab() const { return currentIndex(); }
    void SetTab(int tab);
    int Tabs() const { return count(); }
    // The design captions "Tab 0" .. "Tab 9"; never changed.
    QString TabCaption(int tab) const { return QStringLiteral("Tab %1").arg(tab); }
    QWidget* Page(int tab) const { return widget(tab); }

signals:
    void tabClick(int previousTab);
};

// Up-down buttons. valueChanged is raised for every change of Value, by the arrows or by code,
// and never when the value stays. With a buddy box the arrows step the number in its text
// (the speed boxes of the grade step); without one they step Value.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);
    int Min() const { return m_min; }
    void SetMin(int v) { m_min = v; }
    int Max() const { return m_max; }
    void SetMax(int v) { m_max = v; }
    int Value() const { return m_value; }
    void SetValue(int v);
    int Increment() const { return m_increment; }
    void SetIncrement(int v) { m_increment = v; }
    void SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    QLineEdit* Buddy() const { return m_buddy; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void valueChanged(int value);
    void upClick();
    void downClick();

private:
    void step(int direction);
    int m_min = 0;
    int m_max = 10;
    int m_value = 0;
    int m_increment = 1;
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

// A picture file scaled to fit within the size (keeping its shape, smoothly; never enlarged
// unless enlarge), read and scaled once while the file stays the same: a search shows the same
// tool pictures again and again. A null pixmap when the file is missing or unreadable.
QPixmap ScaledPictureFile(const QString& path, const QSize& size, bool enlarge);

// A picture that reports a click of the user.
class ImageBox : public QLabel {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);
    // Loads a picture file scaled into the box; a missing or unreadable file leaves it empty.
    // Returns whether a picture is shown.
    bool LoadPicture(const QString& path);
    void ClearPicture();
    bool HasPicture() const { return m_hasPicture; }
    QString PicturePath() const { return m_path; }
    // Border style of the infeed pictures: raised when chosen, flat otherwise.
    void SetRaised(bool raised);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_hasPicture = false;
    QString m_path;
};

// A rectangle drawn with a coloured border over another control (Shape1).
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    explicit ShapeBox(QWidget* parent = nullptr);
    void SetBorderColor(const QColor& color) { m_color = color; update(); }
    void SetBorderWidth(int px) { m_width = px; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = QColor(0, 0, 255);
    int m_width = 4;
};

// Places a control in twips relative to its parent.
void PlaceTwips(QWidget* w, int left, int top, int width = -1, int height = -1);
