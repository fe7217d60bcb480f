/*
 * Measures the texts a window shows against the room their controls give them and returns one line
 * for each misfit. TextFitProblems walks the window and its descendants and hands each shown
 * control to the checker for its class; the checkers append to one shared list, so an empty list
 * means that no checked text was too large. Needs come from font metrics and style metrics, room
 * from the current geometry, so texts, fonts and sizes must be final before the call.
 * FixedRowsInView works on painted pixels instead, and SaveScreenshot only produces a picture.
 */
#include "support/TextFit.h"

#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QWindow>

namespace {

// Builds a name a reader can find: the object name, or the class name when it is empty, after the
// nearest named ancestor. A label "lblPitch" in a frame "fraThread" gives "fraThread/lblPitch".
QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    // The walk ends at the window, so the window's own name never becomes a prefix.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            name = p->objectName() + u'/' + name;
            break;
        }
    return name;
}

// Both numbers are widths unless the caller has added "(height" to the text.
QString problem(const QWidget* w, const QString& text, int need, int have)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(nameOf(w), text).arg(need).arg(have);
}

// horizontalAdvance does not break lines, so each line is measured alone and the widest counts; an
// empty text gives 0.
int textWidth(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

QString withoutMnemonic(QString text)
{
    // Doubled ampersands must be set aside before the single ones go, or both halves would be
    // lost: "&Save && Exit" becomes "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

void checkButton(QAbstractButton* b, QStringList& out)
{
    const QString text = withoutMnemonic(b->text());
    if (text.isEmpty())
        return;
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = text;
        const QFontMetrics fm(push->font());
        const QSize contents(fm.horizontalAdvance(text), fm.height());
        // The style's frame and margins round the text; its minimum width is no need of the text.
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, push)
            + 2 * push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, push);
        // A text of 60 px with a button margin of 6 and a frame width of 2 needs 60 + 6 + 2 * 2 =
        // 70.
        const int need = contents.width() + margin;
        if (need > push->width())
            out << problem(push, text, need, push->width());
        // Push buttons are judged by width alone; the height check below serves check and option
        // boxes.
        return;
    }
    // Check and option boxes: indicator, gap and text.
    const QSize hint = b->sizeHint();
    if (hint.width() > b->width())
        out << problem(b, text, hint.width(), b->width());
    // The font's height is the measure here, not the hint's, so a box lower than its size hint
    // still passes while one line of text fits.
    if (QFontMetrics(b->font()).height() > b->height())
        out << problem(b, text + QStringLiteral(" (height)"), QFontMetrics(b->font()).height(), b->height());
}

void checkLabel(QLabel* label, QStringList& out)
{
    // Plain font metrics would count the tags of rich text as visible characters, and a picture
    // has no text to measure.
    if (!label->pixmap().isNull() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const QFontMetrics fm(label->font());
    if (label->wordWrap()) {
        // Wrapping adapts the text to the width, so height is what can run out. heightForWidth
        // answers for the whole label, margins included, and is therefore compared with the
        // label's full height, not with the reduced room.
        const int need = label->heightForWidth(label->width());
        if (need > label->height())
            out << problem(label, label->text() + QStringLiteral(" (height, wrapped)"), need, label->height());
        return;
    }
    const int need = textWidth(fm, label->text());
    if (need > room.width())
        out << problem(label, label->text(), need, room.width());
    const int lines = int(label->text().count(u'\n')) + 1;
    // Several lines also need the leading between them: with a font height of 15 and a line
    // spacing of 17, one line needs 15 and two need 34.
    const int needHeight = lines == 1 ? fm.height() : fm.lineSpacing() * lines;
    if (needHeight > room.height())
        out << problem(label, label->text() + QStringLiteral(" (height)"), needHeight, room.height());
}

void checkGroupBox(QGroupBox* box, QStringList& out)
{
    const QString title = withoutMnemonic(box->title());
    if (title.isEmpty())
        return;
    // QGroupBox keeps its initStyleOption protected, so the fields are filled in here; the style
    // places the title from them.
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = title;
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    // The label's left edge plus the text must stay inside the frame.
    const int need = label.left() + QFontMetrics(box->font()).horizontalAdvance(title) + label.left();
    // The left offset counts twice, to keep the same gap on the right: an offset of 9 and a title
    // of 80 need 98.
    if (need > box->width())
        out << problem(box, title, need, box->width());
}

void checkLineEdit(QLineEdit* edit, QStringList& out)
{
    // Boxes the program writes (units, results); what the user types may scroll.
    if (!edit->isReadOnly() || edit->text().isEmpty())
        return;
    const QFontMetrics fm(edit->font());
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps a 2 px inner margin each side beside the frame.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    // A box 100 px wide with a frame of 2 and no text margins leaves 100 - 4 - 4 = 92.
    const int room = edit->width() - 2 * frame - 4 - margins.left() - margins.right();
    const int need = fm.horizontalAdvance(edit->text());
    if (need > room)
        out << problem(edit, edit->text(), need, room);
}

void checkCombo(QComboBox* combo, QStringList& out)
{
    if (combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    // The style's edit field leaves out the frame and the arrow, which the text cannot use.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    const int need = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
    if (need > field.width())
        out << problem(combo, combo->currentText(), need, field.width());
}

void checkList(QListWidget* list, QStringList& out)
{
    const QFontMetrics fm(list->font());
    // The viewport is already narrowed by the frame and by a scroll bar that takes up space.
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->isHidden())
            continue;
        // The item view draws its text with a small margin each side.
        const int need = fm.horizontalAdvance(item->text()) + 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        if (need > room)
            out << problem(list, item->text(), need, room);
    }
}

} // namespace

QStringList GridFitProblems(const FlexGrid* grid, const QString& name)
{
    QStringList out;
    // Total for both sides: a style margin of 2 gives 2 * (2 + 1) = 6.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int r = 0; r < grid->Rows(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        for (int c = 0; c < grid->Cols(); ++c) {
            const QString text = grid->TextMatrix(r, c);
            if (text.isEmpty() || grid->isColumnHidden(c))
                continue;
            const int rows = grid->rowSpan(r, c), cols = grid->columnSpan(r, c);
            // A cell inside another's merge is not drawn.
            bool covered = false;
            for (int rr = 0; rr <= r && !covered; ++rr)
                for (int cc = 0; cc <= c && !covered; ++cc)
                    if ((rr != r || cc != c) && rr + grid->rowSpan(rr, cc) > r && cc + grid->columnSpan(rr, cc) > c
                        && grid->rowSpan(rr, cc) * grid->columnSpan(rr, cc) > 1)
                        covered = true;
            if (covered)
                continue;
            // A merged cell has the room of all its shown columns: widths of 40 and 50 with a
            // hidden column between them give 90.
            int width = 0;
            for (int k = c; k < c + cols; ++k)
                if (!grid->isColumnHidden(k))
                    width += grid->columnWidth(k);
            int height = 0;
            for (int k = r; k < r + rows; ++k)
                height += grid->rowHeight(k);
            const QTableWidgetItem* item = grid->item(r, c);
            // An item without a font of its own returns a default font, not the grid's, so the
            // role is tested first.
            const QFont font = item && item->data(Qt::FontRole).isValid() ? item->font() : grid->font();
            const QFontMetrics fm(font);
            int picture = 0;
            if (item && item->data(Qt::DecorationRole).isValid())
                picture = item->data(Qt::DecorationRole).value<QPixmap>().width() + margin;
            // One pixel of each cell is its grid line.
            const int line = grid->showGrid() ? 1 : 0;
            if (grid->WrapFixedRows() && r < grid->FixedRows()) {
                // Headers that break between words: every word fits across, the lines fit down.
                const QRect wrapped = fm.boundingRect(QRect(0, 0, std::max(1, width - margin - line), 10000),
                                                      Qt::TextWordWrap, text);
                if (wrapped.width() + margin + line > width)
                    out << QStringLiteral("%1 (%2,%3) \"%4\": needs %5 px, has %6").arg(name).arg(r).arg(c).arg(text).arg(wrapped.width() + margin + line).arg(width);
                if (wrapped.height() > height)
                    out << QStringLiteral("%1 (%2,%3) \"%4\" (height): needs %5 px, has %6").arg(name).arg(r).arg(c).arg(text).arg(wrapped.height()).arg(height);
                continue;
            }
            const int need = textWidth(fm, text) + margin + picture + line;
            if (need > width)
                out << QStringLiteral("%1 (%2,%3) \"%4\": needs %5 px, has %6").arg(name).arg(r).arg(c).arg(text).arg(need).arg(width);
            // The first line takes the font height and each further one the line spacing: with 15
            // and 17, three lines need 49.
            const int tall = fm.height() + int(text.count(u'\n')) * fm.lineSpacing();
            if (tall > height)
                out << QStringLiteral("%1 (%2,%3) \"%4\" (height): needs %5 px, has %6").arg(name).arg(r).arg(c).arg(text).arg(tall).arg(height);
        }
    }
    return out;
}

QStringList TextFitProblems(QWidget* window)
{
    QStringList out;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, which may be a control to check, such as a lone
    // grid.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // isVisibleTo also holds for controls that would appear with a window not yet shown. The
        // window itself is exempt from the test.
        if (w != window && !w->isVisibleTo(window))
            continue;
        if (auto* grid = qobject_cast<FlexGrid*>(w))
            out << GridFitProblems(grid, nameOf(grid));
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Other kinds of button, tool buttons for instance, are passed over.
            if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                checkButton(button, out);
        } else if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label, out);
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            checkGroupBox(box, out);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            checkLineEdit(edit, out);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(combo, out);
        else if (auto* list = qobject_cast<QListWidget*>(w))
            checkList(list, out);
    }
    return out;
}

// Compares the grid as it stands with pictures of it scrolled to the top and to the left. Fixed
// cells that stay in place look the same in both; fixed cells that scrolled away do not. The
// scroll positions are restored before returning.
bool FixedRowsInView(FlexGrid* grid)
{
    const int fixedRows = grid->FixedRows();
    const int fixedCols = grid->FixedCols();
    if (fixedRows == 0 && fixedCols == 0)
        return true;
    int band = 0;
    for (int r = 0; r < fixedRows; ++r)
        band += grid->rowHeight(r);
    int side = 0;
    for (int c = 0; c < fixedCols; ++c)
        side += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    QScrollBar* v = grid->verticalScrollBar();
    QScrollBar* h = grid->horizontalScrollBar();
    const int vValue = v->value(), hValue = h->value();
    const QImage now = grid->viewport()->grab().toImage();
    // The same grid scrolled to the top (and to the left): the fixed band as it was laid out.
    v->setValue(v->minimum());
    const QImage top = grid->viewport()->grab().toImage();
    // The vertical position must be back before the left picture is taken, so that its fixed
    // columns show the same rows as the current picture. Likewise the top picture kept the
    // horizontal position, so its fixed rows show the same columns.
    v->setValue(vValue);
    h->setValue(h->minimum());
    const QImage left = grid->viewport()->grab().toImage();
    h->setValue(hValue);
    const int w = now.width(), hgt = now.height();
    // The strip is cut to the viewport, as the fixed rows may be taller than the visible area.
    if (band > 0 && now.copy(0, 0, w, std::min(band, hgt)) != top.copy(0, 0, w, std::min(band, hgt)))
        return false;
    if (side > 0 && now.copy(0, 0, std::min(side, w), hgt) != left.copy(0, 0, std::min(side, w), hgt))
        return false;
    return true;
}

void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("KZ_SCREENSHOT_DIR");
    // Without a folder the window is not even shown, so ordinary runs are unaffected.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window->show();
    window->raise();
    window->activateWindow();
    // Showing, layout and painting happen through events; several rounds let those that trigger
    // others finish before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QPixmap picture;
    QScreen* screen = window->screen();
    // Grabbing from the screen takes whatever lies in that rectangle, which is why the window was
    // raised first.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen) {
        const QPoint origin = window->mapToGlobal(QPoint(0, 0));
        picture = screen->grabWindow(0, origin.x(), origin.y(), window->width(), window->height());
    }
    // Reached on other platforms, and when the screen grab yields nothing.
    if (picture.isNull())
        picture = window->grab();
    picture.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
