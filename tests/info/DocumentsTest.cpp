// Which file each document command opens, by the thread and tooling units, and the web links.
#include "core/Globals.h"
#include "info/modDocuments.h"

#include <QUrl>
#include <gtest/gtest.h>

// Checks how a document item and two unit flags lead to a file name, how that name becomes a full
// path, and what the web links look like. The thread units and the tooling units are separate
// flags, and an item follows one of them, or neither when a single file serves both. File names
// are looked up first and joined to the program folder in a second step, which reads the global
// gAppPath.
TEST(Documents, FileNamesByUnits)
{
    using D = DocumentItem;
    // Many rows set the two flags to opposite values, so a lookup that used the wrong flag would
    // return the other file. MainCatalog with thread 0 and tooling 1 must give the inch catalogue.
    // ISOG76CycleMazak has no name in inch mode, and the empty text stands for that.
    const struct {
        D item;
        int unitIsInch;
        int toolingIsInch;
        const char* file;
    } cases[] = {
        {D::MainCatalog, 0, 1, "Catalog_inch\\start catalog.pdf"},
        {D::MainCatalog, 1, 0, "Catalog_mm\\start catalog.pdf"},
        {D::CatQ9, 0, 1, "Q9CatalogueINCH.pdf"},
        {D::CatQ9, 1, 0, "Q9CatalogueMM.pdf"},
        {D::Seltro, 0, 1, "Seltro Ca inch.pdf"},
        {D::Seltro, 1, 0, "Seltro Ca mm.pdf"},
        {D::APIcatalogue, 1, 1, "API CATALOGE.pdf"},
        {D::APIcatalogue, 0, 0, "API CATALOGE.pdf"},
        {D::Halvard, 0, 1, "HalvardCatalogInch.pdf"},
        {D::Halvard, 0, 0, "HalvardCatalog.pdf"},
        {D::Cobalo, 0, 1, "CobaloInch.pdf"},
        {D::Cobalo, 1, 0, "CobaloMetric.pdf"},
        {D::Cat63K, 0, 1, "INCH_63KAPI.pdf"},
        {D::Cat63K, 1, 0, "MM_63KAPI.pdf"},
        {D::Lumivo, 0, 1, "Lumivo2008IN.pdf"},
        {D::Lumivo, 1, 0, "Lumivo2008.pdf"},
        // Zelto and the industrial solutions follow the thread units, not the tooling units.
        {D::Zelto, 1, 0, "Zelto_Inch.pdf"},
        {D::Zelto, 0, 1, "Zelto_Metric.pdf"},
        {D::TellanIndSol, 1, 0, "TellanIndustrialSolutionsInch.pdf"},
        {D::TellanIndSol, 0, 1, "TellanIndustrialSolutions.pdf"},
        {D::MaterialStandards, 1, 1, "Materials_comparison5.mht"},
        {D::ISO, 0, 0, "ISOmetric.pdf"},
        {D::UN, 1, 1, "AmericanUN.pdf"},
        {D::UNNumbers, 1, 1, "UN_STANDARD.txt"},
        {D::BSP, 0, 0, "BSP.pdf"},
        {D::BSW, 1, 1, "BSW.pdf"},
        {D::NPSC, 1, 0, "NPSC.mht"},
        {D::OkumaCNC, 1, 0, "KZ-OkumaG71Cycle.pdf"},
        {D::OkumaCNC, 0, 0, "KZ-OkumaG71Cycle.pdf"},
        {D::ISOG76CycleMazak, 0, 1, "KZ-ISOG76CycleMazak.pdf"},
        {D::ISOG76CycleMazak, 1, 0, ""},
        {D::Windows2000XP, 0, 0, "multilingual.mht"},
        {D::Windows7, 0, 0, "Windows 7 \xe2\x80\x93 Region and language change.pdf"},
    };
    // The expected names are read as UTF-8 because the last one contains an en dash, written as
    // three bytes.
    for (const auto& c : cases)
        EXPECT_EQ(DocumentFileName(c.item, c.unitIsInch, c.toolingIsInch), QString::fromUtf8(c.file)) << c.file;

    const QString saved = gAppPath;
    gAppPath = QStringLiteral("/opt/kz");
    // The table keeps the backslash in "Catalog_mm\\start catalog.pdf"; it is the path function
    // that turns it into a slash.
    EXPECT_EQ(DocumentPath(QStringLiteral("Catalog_mm\\start catalog.pdf")),
              QStringLiteral("/opt/kz/Catalog_mm/start catalog.pdf"));
    gAppPath = saved;
}

// The distributor address is tested by path and query first; its host is tied to that of the first
// site at the end.
TEST(Documents, WebLinkAddresses)
{
    // The distributor page: fixed path and query on the maker's main site.
    const QUrl distributors(DistributorsAddress());
    EXPECT_EQ(distributors.path(), QStringLiteral("/tellan/template/"));
    EXPECT_EQ(distributors.query(), QStringLiteral("pcatId=20&pageId=9"));

    const QVector<WebLink>& sites = GlobalSites();
    // Fatal on a wrong count, because entries 0 and 2 are indexed below.
    ASSERT_EQ(sites.size(), 8);
    for (const WebLink& site : sites) {
        const QUrl url(site.address);
        EXPECT_TRUE(url.host().endsWith(QStringLiteral(".example"))) << site.address.toStdString();
        // Home pages only: a plain site root.
        EXPECT_TRUE(url.path().isEmpty() || url.path() == QStringLiteral("/")) << site.address.toStdString();
        EXPECT_FALSE(url.hasQuery()) << site.address.toStdString();
        EXPECT_FALSE(site.caption.isEmpty());
    }
    // Entry 1 without, entry 3 with the trailing slash; both on the distributor page's host.
    EXPECT_FALSE(sites[0].address.endsWith(u'/'));
    // The two entries differ by nothing but the slash, so they must not be merged as duplicates:
    // the count of eight includes both.
    EXPECT_EQ(sites[0].address + u'/', sites[2].address);
    EXPECT_EQ(QUrl(sites[0].address).host(), distributors.host());
}
