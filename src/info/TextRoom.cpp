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
    const int right = button->geometry().right();
    button->setGeometry(right + 1 - need, button->y(), need, button->height());
}
