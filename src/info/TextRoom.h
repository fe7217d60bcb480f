#pragma once
// Room for texts: buttons of the information windows whose captions are longer in some languages
// than the design size allows, and widths of texts measured once.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <optional>

class QPushButton;

// Widens the button to hold its caption in its own font, keeping its right edge; never narrows it.
void WidenButtonToText(QPushButton* button);

// Widths in pixels of texts in one font, each text measured once while the font stays: the
// wizard fits its columns to the same captions and numbers again at every step. Another font
// starts afresh.
class TextWidths {
public:
    int Width(const QFont& font, const QString& text);

private:
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    QHash<QString, int> m_widths;
};
