// Which file each document command opens, by the thread and tooling units.
#include "app/Globals.h"
#include "info/modDocuments.h"

#include <gtest/gtest.h>

TEST(Documents, FileNamesByUnits)
{
    using D = DocumentItem;
    const struct {
        D item;
        int unitIsInch;
        int toolingIsInch;
        const char* file;
    } cases[] = {
        {D::MainCatalog, 0, 1, "Catalog_inch\\start catalog.pdf"},
        {D::MainCatalog, 1, 0, "Catalog_mm\\start catalog.pdf"},
        {D::CatQ9, 0, 1, "Q9CatalogueINCH.pdf"},
        {D::Seltro, 1, 0, "Seltro Ca mm.pdf"},
        {D::APIcatalogue, 1, 1, "API CATALOGE.pdf"},
        {D::Halvard, 0, 0, "HalvardCatalog.pdf"},
        {D::Cobalo, 0, 1, "CobaloInch.pdf"},
        {D::Cat63K, 0, 1, "INCH_63KAPI.pdf"},
        {D::Lumivo, 1, 0, "Lumivo2008.pdf"},
        // Zelto and the industrial solutions follow the thread units, not the tooling units.
        {D::Zelto, 1, 0, "Zelto_Inch.pdf"},
        {D::TellanIndSol, 1, 0, "TellanIndustrialSolutionsInch.pdf"},
        {D::TellanIndSol, 0, 1, "TellanIndustrialSolutions.pdf"},
        {D::UNNumbers, 1, 1, "UN_STANDARD.txt"},
        {D::OkumaCNC, 1, 0, "KZ-OkumaG71Cycle.pdf"},
        {D::OkumaCNC, 0, 0, "KZ-OkumaG71Cycle.pdf"},
        {D::ISOG76CycleMazak, 0, 1, "KZ-ISOG76CycleMazak.pdf"},
        {D::ISOG76CycleMazak, 1, 0, ""},
        {D::Windows7, 0, 0, "Windows 7 \xe2\x80\x93 Region and language change.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentFileName(c.item, c.unitIsInch, c.toolingIsInch), QString::fromUtf8(c.file)) << c.file;

    const QString saved = gAppPath;
    gAppPath = QStringLiteral("/opt/kz");
    EXPECT_EQ(DocumentPath(QStringLiteral("Catalog_mm\\start catalog.pdf")),
              QStringLiteral("/opt/kz/Catalog_mm/start catalog.pdf"));
    gAppPath = saved;
}
