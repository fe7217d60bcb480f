/*
 * Turns a document command into a file name, the name into a path, and opens the file with the
 * desktop's viewer, with a message box for each kind of failure. OpenDocumentItem takes the
 * current unit settings through DocumentFileName and DocumentPath to OpenDocument. That function
 * and OpenHelpContents meet in OpenAndReport, which checks the file, waits for the opener and
 * reads its result. The wait depth is shared state that changes only around that wait. Web
 * addresses take a separate, shorter route through ShellOpen.
 */
#include "info/modDocuments.h"

#include "core/Globals.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QDir>

QString gHelpFile;

namespace {

// A counter and not a flag because waits nest: a document opened while another is waited for makes
// it 2, and it drops back to 1 when the inner wait ends.
int g_waitDepth = 0;

// Any non-zero isInch picks the inch file, so -1 counts as true just as 1 does.
QString ByUnit(int isInch, const char* inchFile, const char* metricFile)
{
    return QString::fromUtf8(isInch != 0 ? inchFile : metricFile);
}

void ShowOpenFailure(const QString& what, const QString& path)
{
    MsgBox(what + QStringLiteral("\r\n") + QDir::toNativeSeparators(path), vb::vbExclamation, kProductName);
}

// Exit codes of xdg-open that mean the file or its viewer is missing.
constexpr int kOpenerFileNotFound = 2;
constexpr int kOpenerNoViewer = 3;

} // namespace

// Two unit settings decide here, and they may differ. With unitIsInch 0 and toolingIsInch 1,
// Cobalo gives "CobaloInch.pdf" but Zelto gives "Zelto_Metric.pdf". Keep each entry on the setting
// it uses.
QString DocumentFileName(DocumentItem item, int unitIsInch, int toolingIsInch)
{
    switch (item) {
    case DocumentItem::MainCatalog:
        return ByUnit(toolingIsInch, "Catalog_inch\\start catalog.pdf", "Catalog_mm\\start catalog.pdf");
    case DocumentItem::CatQ9: return ByUnit(toolingIsInch, "Q9CatalogueINCH.pdf", "Q9CatalogueMM.pdf");
    case DocumentItem::Seltro: return ByUnit(toolingIsInch, "Seltro Ca inch.pdf", "Seltro Ca mm.pdf");
    case DocumentItem::APIcatalogue: return QStringLiteral("API CATALOGE.pdf");
    case DocumentItem::Halvard: return ByUnit(toolingIsInch, "HalvardCatalogInch.pdf", "HalvardCatalog.pdf");
    case DocumentItem::Cobalo: return ByUnit(toolingIsInch, "CobaloInch.pdf", "CobaloMetric.pdf");
    case DocumentItem::Cat63K: return ByUnit(toolingIsInch, "INCH_63KAPI.pdf", "MM_63KAPI.pdf");
    case DocumentItem::Lumivo: return ByUnit(toolingIsInch, "Lumivo2008IN.pdf", "Lumivo2008.pdf");
    case DocumentItem::Zelto: return ByUnit(unitIsInch, "Zelto_Inch.pdf", "Zelto_Metric.pdf");
    case DocumentItem::TellanIndSol:
        return ByUnit(unitIsInch, "TellanIndustrialSolutionsInch.pdf", "TellanIndustrialSolutions.pdf");
    case DocumentItem::MaterialStandards: return QStringLiteral("Materials_comparison5.mht");
    case DocumentItem::ISO: return QStringLiteral("ISOmetric.pdf");
    case DocumentItem::UN: return QStringLiteral("AmericanUN.pdf");
    case DocumentItem::UNNumbers: return QStringLiteral("UN_STANDARD.txt");
    case DocumentItem::BSP: return QStringLiteral("BSP.pdf");
    case DocumentItem::BSW: return QStringLiteral("BSW.pdf");
    case DocumentItem::NPSC: return QStringLiteral("NPSC.mht");
    case DocumentItem::OkumaCNC: return QStringLiteral("KZ-OkumaG71Cycle.pdf");
    case DocumentItem::ISOG76CycleMazak:
        return unitIsInch != 0 ? QString() : QStringLiteral("KZ-ISOG76CycleMazak.pdf");
    case DocumentItem::Windows2000XP: return QStringLiteral("multilingual.mht");
    case DocumentItem::Windows7: return QStringLiteral("Windows 7 \u2013 Region and language change.pdf");
    }
    // Reached only by a value outside the enumerators. As the switch has no default, compilers can
    // warn when a new enumerator lacks a case.
    return QString();
}

QString DocumentPath(const QString& relativeName)
{
    QString rel = relativeName;
    // Outside Windows a backslash is an ordinary character in a file name. "Catalog_mm\start
    // catalog.pdf" must become "Catalog_mm/start catalog.pdf", or it would name one file directly
    // in the program folder.
    rel.replace(u'\\', u'/');
    return gAppPath + u'/' + rel;
}

int DocumentWaitDepth()
{
    return g_waitDepth;
}

namespace {

// Opens an existing file, waiting for the opener, and says why when it could not be shown.
void OpenAndReport(const QString& path, const QString& notFound)
{
    SetScreenMousePointer(MousePointer::Hourglass);
    // An empty path counts as missing without asking the disk, which covers gHelpFile while it is
    // not yet set.
    const bool exists = !path.isEmpty() && FileExistsOnDisk(path);
    // The pointer is restored before the message or the wait, so the hourglass covers only the
    // disk check.
    SetScreenMousePointer(MousePointer::Default);
    if (!exists) {
        ShowOpenFailure(notFound, path);
        return;
    }
    // Raised only after the file is found and lowered before any failure message, so the depth
    // counts waits for an opener and not open message boxes.
    ++g_waitDepth;
    const ShellResult result = ShellOpenAndWait(path);
    --g_waitDepth;
    // The exit code has a meaning only if the opener ran, so this test comes first. After it,
    // codes 3 and 2 have their own texts, any other non-zero code such as 4 gets the general one,
    // and 0 stays silent.
    if (!result.started) {
        ShowOpenFailure(QStringLiteral("No program to open documents is installed (xdg-open could not be started)."),
                        path);
    } else if (result.exitCode == kOpenerNoViewer) {
        ShowOpenFailure(QStringLiteral("No viewer for this kind of document is installed."), path);
    } else if (result.exitCode == kOpenerFileNotFound) {
        // The file can disappear between the check above and the opener's run, so this code gives
        // the same message as that check.
        ShowOpenFailure(notFound, path);
    } else if (result.exitCode != 0) {
        ShowOpenFailure(QStringLiteral("The document could not be opened."), path);
    }
}

} // namespace

void OpenDocument(const QString& path)
{
    OpenAndReport(path, QStringLiteral("The document was not found."));
}

void OpenDocumentItem(DocumentItem item)
{
    const QString name = DocumentFileName(item, gUnitIsInch, gToolingIsInch);
    // Without this return, the Mazak cycle in inch units would go on with a path that is just the
    // program folder and a slash.
    if (name.isEmpty())
        return;
    OpenDocument(DocumentPath(name));
}

QString DistributorsAddress()
{
    return QStringLiteral("https://www.tellan.example/tellan/template/?pcatId=20&pageId=9");
}

const QVector<WebLink>& GlobalSites()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QVector<WebLink> sites = {
        // Made-up countries and city: each caption names the firm and where it is.
        {QStringLiteral("TELLAN - Valdoria"), QStringLiteral("https://www.tellan.example")},
        {QStringLiteral("TELLAN - Norvalia"), QStringLiteral("https://norvalia.tellan.example/")},
        {QStringLiteral("Morlak - Valdoria"), QStringLiteral("https://www.tellan.example/")},
        {QStringLiteral("Morlak TELLAN - Harbour City"), QStringLiteral("https://www.morlak.example/")},
        {QStringLiteral("TELLAN Tooling - Westria"), QStringLiteral("https://tooling.tellan.example/")},
        {QStringLiteral("TELLAN - Sudavia"), QStringLiteral("https://sudavia.tellan.example/")},
        {QStringLiteral("TELLAN - Ostavia"), QStringLiteral("https://ostavia.tellan.example/")},
        {QStringLiteral("TELLAN - Marenia"), QStringLiteral("https://marenia.tellan.example/")},
    };
    return sites;
}

void OpenURL(QWidget* /*owner*/, const QString& address, int /*show*/)
{
    // The browser runs on its own; whether it started is not examined.
    ShellOpen(address);
}

// Takes the same waiting route as the document commands, so an open help document also counts in
// DocumentWaitDepth.
void OpenHelpContents()
{
    OpenAndReport(gHelpFile, QStringLiteral("The help document was not found."));
}
