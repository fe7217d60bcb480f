// The unit switch and the language switch of the wizard.
#include "WizardFixture.h"
#include <QLineEdit>

namespace {

// Checks what the two switches may change and what they must leave alone. Stored lengths stay in
// millimetres while the boxes and the tree are rewritten for the display unit, and going back must
// bring the original texts and not twice-rounded ones. The language switch, in contrast, rebuilds
// the tree and resets the choices. Both work through globals such as gUnitIsInch and
// gIsLocalLanguage, so a test that sets one directly puts it back at its end.
TEST_F(WizardTest, UnitSwitchOnStepThreeAndBack)
{
    DefineIsoM20();
    QStringList panels;
    // Keeps each call in order as "panel:text", so the comparison below also fails on an extra or
    // a missing call.
    WizardHooks().SetStatusPanel = [&](int panel, const QString& text) { panels << QStringLiteral("%1:%2").arg(panel).arg(text); };
    const double effMm = NodeNumber(QStringLiteral("EffDia"));

    SwitchDisplayUnit(1);
    // 20 / 25.4 = 0.7874 and 30 / 25.4 = 1.1811: inch texts have four decimals.
    EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("0.7874"));
    EXPECT_EQ(wizard_->txtThreadLength->text(), QStringLiteral("1.1811"));
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 0.7874 inch"));
    EXPECT_EQ(wizard_->txtNomDiaUnit->text(), QStringLiteral("inch"));
    EXPECT_NEAR(NodeNumber(QStringLiteral("EffDia")), effMm / 25.4, 0.0001);
    // The pitch keeps the standard's own unit.
    EXPECT_EQ(NodeText(QStringLiteral("Pitch")), QStringLiteral("Pitch = 2.500 mm"));
    // Stored values stay in millimetres (up to the rounding of the written texts).
    EXPECT_NEAR(Number(gAppData->NominalDiameter()), 20.0, 0.002);
    // Four decimals of an inch can be off by 0.00005 * 25.4 = 0.00127 mm, which the tolerance of
    // 0.002 covers.
    EXPECT_NEAR(Number(gAppData->threadLength()), 30.0, 0.002);
    // The tooling panel stays metric: the display unit does not choose the tools.
    EXPECT_EQ(panels, (QStringList{QStringLiteral("1:Units: [ INCH ]"), QStringLiteral("2:Tooling: [ METRIC ]")}));

    // Back in millimetres the boxes show the values as they were given, not the inch texts
    // converted back.
    SwitchDisplayUnit(0);
    EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("20"));
    EXPECT_EQ(wizard_->txtThreadLength->text(), QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), 20.0);
    EXPECT_DOUBLE_EQ(Number(gAppData->threadLength()), 30.0);
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 20.000 mm"));
    EXPECT_NEAR(NodeNumber(QStringLiteral("EffDia")), effMm, 0.005);
    EXPECT_EQ(Step(), 3);
}

TEST_F(WizardTest, TypedDiameterInTheDesignationBoxFollowsTheUnit)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("25"));
    SwitchDisplayUnit(1);
    // 25 / 25.4 = 0.98425, shown as 0.9843. The size box and the diameter box hold the same typed
    // number and have to change together.
    EXPECT_EQ(wizard_->cmbNomDiam[0]->currentText(), QStringLiteral("0.9843"));
    EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("0.9843"));
    // A typed size has no designation.
    const QString designation = VariantText(gAppData->ThreadDesignation());
    EXPECT_TRUE(designation.isEmpty() || designation == gTextUndefined) << designation.toStdString();
    SwitchDisplayUnit(0);
    // Converting 0.9843 back would give 25.00122, so the plain 25 and the exact stored value below
    // show that the typed value was kept.
    EXPECT_EQ(wizard_->cmbNomDiam[0]->currentText(), QStringLiteral("25"));
    EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(Number(gAppData->NominalDiameter()), 25.0);
}

TEST_F(WizardTest, UnitConversionOfBoxes)
{
    // An ordinary number is multiplied and written with a fixed count of decimals: 0.9843 * 25.4 =
    // 25.00122 becomes "25.00". Text that gives no usable result stays as it is: empty, not a
    // number, or too large, as 1e308 * 25.4 exceeds the range of a double.
    const struct {
        const char* text;
        double factor;
        int16_t decimals;
        const char* expected;
    } cases[] = {
        {"25", 1 / 25.4, 4, "0.9843"},
        {"0.9843", 25.4, 2, "25.00"},
        {"", 25.4, 2, ""},
        {"abc", 25.4, 2, "abc"},
        {"1e308", 25.4, 2, "1e308"},
    };
    // A box of its own for each text typed: the wizard's boxes check what they are given.
    QLineEdit boxes[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        QLineEdit& box = boxes[i];
        SCOPED_TRACE(c.text);
        box.setText(QString::fromLatin1(c.text));
        wizard_->ConvertTextBoxUnits(&box, c.factor, c.decimals);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected));
    }
}

TEST_F(WizardTest, GetMetricValueMultipliesOnlyInInchDisplay)
{
    QLineEdit box;
    box.setText(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(wizard_->GetMetricValue(&box, 25.4), 1.0);
    // Set directly, without SwitchDisplayUnit, so that no box is converted and only the effect of
    // the flag on the method is seen.
    gUnitIsInch = 1;
    EXPECT_DOUBLE_EQ(wizard_->GetMetricValue(&box, 25.4), 25.4);
    box.setText(QStringLiteral("100"));
    // The factor comes from the caller and need not be the one for inches: 100 * 0.3048 = 30.48.
    EXPECT_DOUBLE_EQ(wizard_->GetMetricValue(&box, 0.3048), 30.48);
    box.setText(QStringLiteral("x"));
    // Text that is no number counts as 0, so a caller cannot tell it from a typed zero.
    EXPECT_DOUBLE_EQ(wizard_->GetMetricValue(&box, 25.4), 0.0);
    // The flag is global and would otherwise stay on inches after this test.
    gUnitIsInch = 0;
}

TEST_F(WizardTest, TypedLengthInInchesIsStoredInMillimetres)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    SwitchDisplayUnit(1);
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("1"));
    // The typed inches are converted once, 1 * 25.4, and the tree works back from the stored
    // millimetres to show 1.0000 inch.
    EXPECT_DOUBLE_EQ(Number(gAppData->threadLength()), 25.4);
    EXPECT_EQ(NodeText(QStringLiteral("Length")), QStringLiteral("Thread Length = 1.0000 inch"));
}

// A language switch rebuilds the tree and the data objects and resets the wizard in the new language.
TEST_F(WizardTest, LanguageSwitchRebuildsTheTreeInTheNewLanguage)
{
    DefineIsoM20();
    const QString englishRoot = NodeText(QStringLiteral("Application"));

    // The locale has to be in place before the language manager is asked whether it has a local
    // language.
    EnvScope lcAll("LC_ALL", "de_DE.UTF-8");
    ASSERT_TRUE(gLanguageManager->IsLocalizeble());
    InstallLanguageSwitchHooks();
    // The flags describe a change from English to the local language; they and the manager's own
    // setting are made before ApplyLanguage acts on them.
    gPrevIsLocalLanguage = false;
    gIsLocalLanguage = true;
    gLanguageManager->SetLocalLanguage(true);
    ApplyLanguage();

    const QString germanRoot = gLanguageManager->GetStringByID(1141);
    // If the lookup still gave the English text, the comparisons below would prove nothing about a
    // switch.
    ASSERT_NE(germanRoot, QStringLiteral("Application data"));
    EXPECT_EQ(NodeText(QStringLiteral("Application")), germanRoot);
    EXPECT_NE(NodeText(QStringLiteral("Application")), englishRoot);
    EXPECT_EQ(gTextUndefined, gLanguageManager->GetStringByID(1183));
    EXPECT_EQ(wizard_->cmdNext->text(), gLanguageManager->GetStringByID(1063));
    EXPECT_EQ(wizard_->lstEI->item(0)->text(), gLanguageManager->GetStringByID(1177));
    EXPECT_EQ(wizard_->lblStepName->text(), gLanguageManager->GetStringByID(1103));
    // The reset stored the new language's texts.
    EXPECT_EQ(gAppData->ExternalInternal(), gLanguageManager->GetStringByID(1193));
    EXPECT_EQ(gWorkMethod->Method(), gLanguageManager->GetStringByID(1139));
    EXPECT_EQ(VariantText(gAppData->Standard()), gTextUndefined);
    EXPECT_EQ(NodeValue(QStringLiteral("Std")), gTextUndefined);
    EXPECT_EQ(wizard_->lstStandard->currentRow(), -1);
    // Four entries and no more: filling the list again must replace the old texts, not add to
    // them.
    EXPECT_EQ(wizard_->lstInfeed->count(), 4);
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 2);

    // The language is global state as well: both settings go back first, then the strings are
    // loaded again from them.
    gLanguageManager->SetLocalLanguage(false);
    gIsLocalLanguage = false;
    LoadUIStrings();
}

TEST_F(WizardTest, SparePartNamesInTheInterfaceLanguage)
{
    EXPECT_EQ(wizard_->GetSparePartText(QStringLiteral("CLAMP SCREW KEY")), GetLangText(1214));
    // Different catalogue spellings of one part lead to the same text number.
    EXPECT_EQ(wizard_->GetSparePartText(QStringLiteral("Clamping screw key")), GetLangText(1214));
    EXPECT_EQ(wizard_->GetSparePartText(QStringLiteral("torx key")), GetLangText(1221));
    // A name without a translation comes back unchanged, so the user still sees something.
    EXPECT_EQ(wizard_->GetSparePartText(QStringLiteral("Shim")), QStringLiteral("Shim"));
}

} // namespace
