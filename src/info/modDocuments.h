#pragma once
// Documents of the program folder opened from the menus, web links, and the help document.
#include <QString>
#include <QVector>

class QWidget;

// Document commands of the Catalogue and Help menus.
enum class DocumentItem {
    MainCatalog, CatQ9, Seltro, APIcatalogue, Halvard, Cobalo, Cat63K, Lumivo, Zelto, TellanIndSol,
    MaterialStandards, ISO, UN, UNNumbers, BSP, BSW, NPSC, OkumaCNC, ISOG76CycleMazak, Windows2000XP,
    Windows7
};

// The file name (relative to the program folder, "\" separated as the menus name it) that a
// document command opens for the given units; empty when the command does nothing (the Mazak
// cycle in inch units).
QString DocumentFileName(DocumentItem item, int unitIsInch, int toolingIsInch);
// Program folder + the relative name, with the platform's separators.
QString DocumentPath(const QString& relativeName);

// Opens a file with the desktop's viewer and waits, processing events, until the viewer ends.
// A missing file, a missing viewer or a viewer that refuses the file gives a message; the
// window stays usable in every case.
void OpenDocument(const QString& path);
// Runs a document command: builds the path for the current units and opens it.
void OpenDocumentItem(DocumentItem item);
// Number of document waits in progress (nested commands run inside an outer wait).
int DocumentWaitDepth();

// Web links of the Help menu.
struct WebLink {
    QString caption;
    QString address;
};
// The maker's distributor-list page.
QString DistributorsAddress();
// The eight entries of Help, Global sites.
const QVector<WebLink>& GlobalSites();
// Hands the address to the desktop's browser; nothing waits and the result is not examined.
void OpenURL(QWidget* owner, const QString& address, int show);

// The help document: program folder + "KZgen.html" (set by start-up).
extern QString gHelpFile;
// Opens the help document at its contents; a missing file or viewer gives a message.
void OpenHelpContents();
