/*
 * Measures captions in pixels to fit controls to them; the width memo belongs to a single font at
 * a time.
 */
#include "info/TextRoom.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

void WidenButtonToText(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    QString text = button->text();
    text.remove(u'&');
    const int need = QFontMetrics(button->font()).horizontalAdvance(text)
        + button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button)
        + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button) + 8;
    if (need <= button->width())
        return;
    // right() is x + width - 1: a button at x 370, width 85, needing 100, moves to x 355 and still
    // ends at 454.
    const int right = button->geometry().right();
    button->setGeometry(right + 1 - need, button->y(), need, button->height());
}

int TextWidths::Width(const QFont& font, const QString& text)
{
    // Thread sizes bring ever new numbers: the memo is bounded by starting afresh.
    constexpr qsizetype kMostTexts = 4096;
    // The metrics start empty, so the first call always lands here; widths of another font would
    // be wrong, hence the clearing.
    if (!m_metrics || font != m_font) {
        m_font = font;
        m_metrics.emplace(font);
        m_widths.clear();
    } else if (m_widths.size() >= kMostTexts) {
        m_widths.clear();
    }
    const auto found = m_widths.constFind(text);
    if (found != m_widths.constEnd())
        return *found;
    const int width = m_metrics->horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}
