/*
 * Shows the release notes with a check box whose state is saved as an option, and can write the
 * language texts to a CSV file. ReleaseNotesText flattens a constant table into CR LF text, which
 * FillReleaseNotes turns into the editor's line feeds. The constructor creates every control
 * before Form_Load touches them. OK and the close box both reach done(), the one place where the
 * option is saved. The export runs apart from this: Command1_Click gets a path, has
 * ExportLanguageTexts write the rows and reports the outcome.
 */
#include "info/frmWhatsNew.h"

#include "core/Globals.h"
#include "core/modOptions.h"
#include "core/modUIStrings.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>

namespace {

// Twips: at 15 to the pixel 6270 by 4560 is 418 by 304, and the constructor takes 30 pixels off
// the height, leaving 274.
constexpr int kWidthTwips = 6270;
constexpr int kHeightTwips = 4560;

// One release in the notes. The members refer to string literals and constant lists that live as
// long as the table, so there is nothing to own or clean up.
struct Section {
    const char* heading;
    std::initializer_list<const char*> lines;
    int dashes; // separator after the section; 0 for none
};

// Kept out of the table, since the table is used in both modes. Its number follows the ten items
// of the 5.0.4 section; an item added there needs this one renumbered.
const char* const kExtendedItem = "11. Added the QPX insert line (insert family code 11).";

// Newest first. The 5.0.4 section gets its extended-mode item after its last line.
const Section kSections[] = {
    {"KZ Gen Version 5.0.7 Features (13 January 2013)",
     {"1. Added the Halvard insert line for small internal threads, metric and inch.",
      "2. Added the Trivane multi-tooth inserts for API round threads.",
      "3. The passes table shows the diameter after every pass.",
      "4. The summary report can be saved as a web page and sent by e-mail.",
      "5. Corrected the machining time of threads with several starts."},
     56},
    {"KZ Gen Version 5.0.6 Features (11 July 2012)",
     {"1. Added the Cobalo insert line with its anvils and spare parts.",
      "2. Added the Q9 catalogue for deep internal threads.",
      "3. New grade for heat-resistant alloys.",
      "4. New grade for hardened steels.",
      "5. Added the NPSC and NPSF standards.",
      "6. Added the UNJ standard for external threads.",
      "7. Modified Flank infeed with a free flank angle.",
      "8. Cutting speed and spindle speed follow each other in both directions.",
      "9. Tools filtered by holder family, insert line and coolant.",
      "10. Holders with coolant through the tool are marked in the tools list.",
      "11. The properties tree can be printed from the File menu.",
      "12. Faster search of suitable tools."},
     56},
    {"KZ Gen Version 5.0.5 Features",
     {"1. Added the Zelto insert line with its own pass counts.",
      "2. Added the 63K API inserts.",
      "3. Material groups follow the current material standards.",
      "4. Super finish pass with a depth of its own.",
      "5. Extra depth for threads cut to a tighter fit.",
      "6. Inch tooling catalogue chosen independently of the thread units.",
      "7. Settings dialog for units, tooling and language."},
     56},
    {"KZ Gen Version 5.0.4 Features",
     {"1. Added the Lumivo insert line.",
      "2. Added the Seltro holders for large threads.",
      "3. Added the BSPT and NPTF tapered standards.",
      "4. Tapered threads computed at both ends of the thread.",
      "5. Helix angle shown for every thread.",
      "6. Minimum bore diameter checked for internal tools.",
      "7. Overhang of internal tools checked against the thread length.",
      "8. Spare parts listed with their pictures.",
      "9. Tool drawings shown beside the tool pictures.",
      "10. The window layout is kept between runs."},
     56},
    {"KZ Gen Version 5.0.3 Features",
     {"1. Added Windows 7 support.",
      "2. Guide to the region and language settings of Windows 7 in the Help menu.",
      "3. Added the API buttress casing thread.",
      "4. Corrected the minor diameter of internal trapezoidal threads."},
     56},
    {"KZ Gen Version 5.0.2 Features",
     {"1. Added the OTTM casing thread.",
      "2. Corrected the pitch list of the Whitworth standards."},
     56},
    {"KZ Gen Version 5.0.1 Features",
     {"1. Added the Chinese interface.",
      "2. Added the Russian, Polish and Czech interfaces.",
      "3. Added the Danish interface.",
      "4. User-defined standards and tools.",
      "5. Thread length checked against the number of passes.",
      "6. Help document updated."},
     56},
    {"KZ Gen Version 5.0.0 Features",
     {"1. New wizard of ten steps.",
      "2. The properties tree beside the wizard shows every choice and result.",
      "3. Summary report in HTML."},
     56},
    {"KZ Gen Version 4.0.20 Features",
     {"1. Added anvils for left-hand threads.",
      "2. New grade for stainless steels.",
      "3. Added the UNEF series.",
      "4. Corrected the helix angle of multi-start threads.",
      "5. Faster start-up."},
     56},
    {"KZ Gen Version 4.0.18 Features",
     {"1. Added the API round casing and tubing threads.",
      "2. Added the API line pipe thread.",
      "3. Number of passes recommended by the catalogue.",
      "4. Corrected the inch display of cutting speeds."},
     56},
    {"KZ Gen Version 4.0.16 FEATURES",
     {"1. Added the ACME and STUB ACME standards.",
      "2. Added the trapezoidal standard.",
      "3. Alternate Flank infeed."},
     70},
    {"KZ Gen Version 4.0.15 FEATURES",
     {"1. Added the Whitworth standard.",
      "2. Added the BSP standard."},
     70},
    {"KZ Gen Version 4.0.13 FEATURES",
     {"1. Constant volume passes.",
      "2. Modified volume passes."},
     70},
    {"KZ Gen Version 4.0.12 FEATURES",
     {"1. Added Windows XP support.",
      "2. Inch units for thread data.",
      "3. Printing of the summary report."},
     70},
    {"KZ Gen Version 4.0.8 FEATURES",
     {"1.Added :",
      "  a) Internal tools with their minimum bore.",
      "  b) Anvils for every helix angle.",
      "  c) Spare parts of the holders.",
      "2.Flank infeed.",
      "3.Radial infeed."},
     45},
    {"KZ Gen Version 4.0.1 FEATURES",
     {"1.Added :",
      "  a) The full-profile insert line."},
     85},
    {"KZ Gen Version 3.0.1 FEATURES",
     {"1.Added :",
      "  a) The catalogue of holders, inserts and anvils, with the fit check of every",
      "combination for the chosen thread.",
      "  b) Metric and inch tooling.",
      "  c) Material groups."},
     85},
    {"KZ Gen Version 2.0.1 FEATURES",
     {"1.Added languages:",
      "  a.English",
      "  b.Spanish",
      "  c.German",
      "  d.French",
      "  e.Italian",
      "  f.Portuguese",
      "  g.Swedish",
      "  H.Norwegian",
      "  i.Korean",
      "  j.Japanese",
      "2. The interface language follows the system's language.",
      "3. English is always available in the settings."},
     85},
    {"KZ Gen Version 1.0.1 FEATURES",
     {"Input:",
      "Thread type, standard, pitch, diameter and length.",
      "Workpiece material.",
      "Output:",
      "KZ Gen Recommends:",
      "Holder, insert and anvil for the thread.",
      "Carbide grade for the material.",
      "Cutting speed.",
      "Spindle speed.",
      "Infeed method.",
      "Number of passes.",
      "Depth of every pass.",
      "Accumulated depth of every pass.",
      "Thread diameters.",
      "Profile height.",
      "Helix angle.",
      "Flank clearances of the tool.",
      "Machining time.",
      "Summary of the whole selection.",
      "Metric and inch units."},
     0},
};

} // namespace

QString ReleaseNotesText(bool extendedMode)
{
    QStringList lines;
    for (const Section& section : kSections) {
        lines << QString::fromUtf8(section.heading);
        for (const char* line : section.lines)
            lines << QString::fromUtf8(line);
        // The section is found by its exact heading: a reworded heading in the table would
        // silently drop the extra item. Placed after the loop over the items and before the
        // dashes, it reads as the section's last entry.
        if (extendedMode && qstrcmp(section.heading, "KZ Gen Version 5.0.4 Features") == 0)
            lines << QString::fromUtf8(kExtendedItem);
        // The oldest section has 0 dashes, so no separator trails the text.
        if (section.dashes > 0)
            lines << QString(section.dashes, u'-');
    }
    return lines.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------------------------

frmWhatsNew::frmWhatsNew(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmWhatsNew"));
    setWindowTitle(QStringLiteral("What's new?"));
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips) - 30);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    imgMorlak = new QLabel(this);
    imgMorlak->setObjectName(QStringLiteral("imgMorlak"));
    imgMorlak->setGeometry(8, 8, 105, 45);
    imgMorlak->setScaledContents(true);
    imgMorlak->setPixmap(QPixmap(gAppPath + QStringLiteral("/img/misc/Logo-M.jpg")));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(width() - 113, 8, 105, 45);
    Image2->setScaledContents(true);
    Image2->setPixmap(QPixmap(gAppPath + QStringLiteral("/img/misc/Logo-T.jpg")));

    txtWhatsNew = new QPlainTextEdit(this);
    txtWhatsNew->setObjectName(QStringLiteral("txtWhatsNew"));
    txtWhatsNew->setReadOnly(true);
    txtWhatsNew->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    txtWhatsNew->setFont(font);
    QPalette palette = txtWhatsNew->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    txtWhatsNew->setPalette(palette);
    // From y 60 to 40 pixels above the bottom edge, which leaves a strip for the check box and the
    // buttons.
    txtWhatsNew->setGeometry(8, 60, width() - 16, height() - 100);

    chkDontShow = new QCheckBox(this);
    chkDontShow->setObjectName(QStringLiteral("chkDontShow"));
    // Up to the OK button: the longer languages need the room.
    chkDontShow->setGeometry(8, height() - 32, width() - 89 - 8 - 8, 24);
    chkDontShow->setStyleSheet(QStringLiteral("background: white;"));

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Starts 89 pixels from the right edge; the check box ends at width() - 97, so 8 pixels
    // separate them. The 89 appears in both places and has to change in both.
    cmdOK->setGeometry(width() - 89, height() - 33, 81, 25);
    // Enter presses the default button; keyPressEvent hands every key but Esc to QDialog, which
    // does that.
    cmdOK->setDefault(true);

    Command1 = new QPushButton(QStringLiteral("Export Resource"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(width() - 200, height() - 33, 100, 25);
    Command1->hide();

    connect(cmdOK, &QPushButton::clicked, this, &frmWhatsNew::cmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &frmWhatsNew::Command1_Click);

    Form_Load();

    if (!owner) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void frmWhatsNew::Form_Load()
{
    chkDontShow->setChecked(!ReadWhatsNewOption());
    SetFormFonts(this);
    chkDontShow->setText(GetLangText(1032));
    cmdOK->setText(GetLangText(1069));
    setWindowTitle(GetLangText(1134));
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    FillReleaseNotes();
}

void frmWhatsNew::FillReleaseNotes()
{
    QString text = ReleaseNotesText(gExtendedMode);
    // The shared text has CR LF, while the editor is given single line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtWhatsNew->setPlainText(text);
}

void frmWhatsNew::cmdOK_Click()
{
    // accept() calls the virtual done(), so the save in it runs for the button too.
    accept();
}

void frmWhatsNew::done(int result)
{
    // The OK button and the close box both end here; the option is written once per showing.
    if (!m_unloaded) {
        // The flag is set before the save, so a further call, whatever its result code, skips the
        // saving and just closes.
        m_unloaded = true;
        SaveWhatsNewOption(chkDontShow->isChecked());
    }
    // Comes after the save: this call hides the window and ends a running exec(), so the option is
    // written before the caller goes on.
    QDialog::done(result);
}

void frmWhatsNew::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Esc with reject(); taking the key here keeps the window open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

QString LanguageTextsExportPath()
{
    // The documents folder may be unknown on a system; the location is then empty and the home
    // folder serves instead, since an empty folder would put the file at the root.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + QStringLiteral("/KZGen_Eng.csv");
}

namespace {
// Quotes a field just when it holds a comma, a quote or a line break; other texts pass unchanged.
// Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
// doubled too: 3" bar, long becomes "3"" bar, long".
QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
// earlier export as it was.
bool ExportLanguageTexts(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    // One record for each number from 1 to 2500, even where the text is empty, so record n holds
    // text n. The number needs no quoting; the text goes through CsvField, as a bare comma or line
    // break would upset the columns.
    for (int id = 1; id <= 2500; ++id)
        data += (QString::number(id) + u',' + CsvField(GetLangText(id)) + QStringLiteral("\r\n")).toUtf8();
    file.write(data);
    // A failed open ends earlier; errors of the write above are remembered by the file and make
    // commit return false.
    return file.commit();
}

void frmWhatsNew::Command1_Click()
{
    const QString path = LanguageTextsExportPath();
    // The user gets a message in either case; on failure it names the path with the platform's own
    // separators.
    if (ExportLanguageTexts(path))
        MsgBox(QStringLiteral(" files were created"));
    else
        MsgBox(QStringLiteral("The file could not be written:\r\n") + QDir::toNativeSeparators(path), vb::vbExclamation);
}
