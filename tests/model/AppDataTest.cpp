// The application data object: its nodes, the pitch unit and the lead, the gets that turn the
// marker into 0, and the node re-arrangements for designations and tapered standards.
#include "ModelFixture.h"

#include <QLineEdit>

namespace {

// Drives a real application data object against the properties tree and checks what each set
// leaves in the node text, the GetData rows, the stored value and the unit box. Setup hands the
// object three line edits as unit boxes and a fake pitch unit catalogue, both read through the
// fixture, so a test changes the catalogue's answer simply by assigning catalogueUnit before it
// sets the pitch. Texts are made when a value is stored, so the display unit and the catalogue
// answer must be in place before the set they are meant to affect.
class AppDataTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Registered before the object is created, so a box can be found whenever the object asks
        // for one. The pointers lead to fixture members, which outlive the object; the base
        // teardown clears the provider. Unknown names get null.
        SetWizardUnitBoxProvider([this](const QString& name) -> QLineEdit* {
            if (name == QLatin1String("txtNomDiaUnit"))
                return &nomDiaUnit;
            if (name == QLatin1String("txtPitchUnit"))
                return &pitchUnit;
            if (name == QLatin1String("txtThrLengthUnit"))
                return &lengthUnit;
            return nullptr;
        });
        app = std::make_unique<clsAppData>();
        // Records which standard was asked for and answers with the current catalogueUnit.
        // Capturing the fixture rather than the text lets a test change the answer between two
        // sets.
        app->PitchUnitSource = [this](const QString& standard) {
            askedStandard = standard;
            return catalogueUnit;
        };
    }
    void TearDown() override
    {
        // The object goes before the base teardown, which destroys the window and with it the tree
        // that holds the object's nodes.
        app.reset();
        ModelTest::TearDown();
    }

    QLineEdit nomDiaUnit, pitchUnit, lengthUnit;
    std::unique_ptr<clsAppData> app;
    QString catalogueUnit = QStringLiteral("mm");
    QString askedStandard;
};

TEST_F(AppDataTest, CreationMakesRootAndNineNodesInTableOrder)
{
    EXPECT_EQ(ChildKeys(QStringLiteral("TellanKZ")), QStringList{"Application"});
    EXPECT_EQ(Text(QStringLiteral("Application")), QStringLiteral("Application data"));
    EXPECT_EQ(app->Name(), QStringLiteral("Application data"));
    EXPECT_EQ(app->RootNode(), Tree()->Node(QStringLiteral("Application")));
    EXPECT_EQ(ChildKeys(QStringLiteral("Application")),
              (QStringList{"EI", "RL", "Std", "ThreadDes", "NomDia", "Pitch", "Length", "NumStarts", "LeadKey"}));
    const QStringList captions{"External-Internal", "R / L", "Standard", "Thread designation", "Nominal diameter",
                               "Pitch", "Thread Length", "Number of starts", "Lead"};
    EXPECT_EQ(ChildTexts(QStringLiteral("Application")), captions);
    NameValueRows rows;
    app->GetData(rows);
    EXPECT_EQ(Column(rows, 0), captions);
    EXPECT_EQ(Column(rows, 1), captions); // no value yet: the caption in both columns
}

// Lead is pitch times starts: 1.5 mm x 2 = 3.000 mm. With the inch display the same lead reads 3 /
// 25.4 = 0.1181 inch, while the pitch keeps the unit its catalogue gave.
TEST_F(AppDataTest, PitchAndLeadInMillimetresAndInch)
{
    app->SetStandard(QStringLiteral("ISO@Metric"));
    app->SetPitch(1.5);
    app->SetNumberStarts(2);
    // The catalogue is asked with the part before "@", not with the whole "ISO@Metric".
    EXPECT_EQ(askedStandard, QStringLiteral("ISO"));
    EXPECT_EQ(Text(QStringLiteral("Pitch")), QStringLiteral("Pitch = 1.500 mm"));
    EXPECT_EQ(Text(QStringLiteral("LeadKey")), QStringLiteral("Lead = 3.000 mm"));
    EXPECT_EQ(pitchUnit.text(), QStringLiteral("mm"));

    gUnitIsInch = 1;
    // Both values are stored again because switching the display unit does not by itself rewrite a
    // line.
    app->SetPitch(1.5);
    app->SetNumberStarts(2);
    EXPECT_EQ(Text(QStringLiteral("Pitch")), QStringLiteral("Pitch = 1.500 mm"));
    EXPECT_EQ(Text(QStringLiteral("LeadKey")), QStringLiteral("Lead = 0.1181 inch"));
    EXPECT_EQ(app->pitch(), QVariant(1.5));
    EXPECT_EQ(app->PitchUnit(), QStringLiteral("mm"));
    NameValueRows rows;
    app->GetData(rows);
    EXPECT_EQ(rows.last(), (QStringList{"Lead", "0.1181 inch"}));
}

// For threads per inch the lead is 25.4 / pitch x starts, here 25.4 / 8 x 1 = 3.175 mm. A missing
// number of starts or a pitch of 0, which would be a division by zero, gives "Undefined" instead.
TEST_F(AppDataTest, LeadFromThreadsPerInchAndItsFailures)
{
    // Set before SetPitch, since the pitch takes its unit from the catalogue while it is being
    // stored.
    catalogueUnit = QStringLiteral("tpi");
    app->SetPitch(8.0);
    EXPECT_EQ(Text(QStringLiteral("LeadKey")), QStringLiteral("Lead = Undefined")); // no starts yet
    app->SetNumberStarts(1);
    EXPECT_EQ(Text(QStringLiteral("Pitch")), QStringLiteral("Pitch = 8 tpi"));
    EXPECT_EQ(Text(QStringLiteral("LeadKey")), QStringLiteral("Lead = 3.175 mm"));
    app->SetPitch(0.0);
    EXPECT_EQ(Text(QStringLiteral("LeadKey")), QStringLiteral("Lead = Undefined"));
    // The marker empties the pitch's unit keyword, and a pitch without unit gives the lead 0.
    app->SetPitch(gTextUndefined);
    EXPECT_EQ(app->PitchUnit(), QString());
    EXPECT_EQ(Text(QStringLiteral("LeadKey")), QStringLiteral("Lead = 0.000"));
}

// With 2 starts and a pitch of 2.0 the lead is 4.000 mm as long as the unit is "mm". Other answers
// are kept as the pitch's unit just as they came, and the lead then has nothing to convert by.
TEST_F(AppDataTest, PitchUnitFromTheCatalogue)
{
    struct Case {
        const char* answer;
        const char* unit;
        const char* lead;
    } cases[] = {
        {"Undefined", "mm", "Lead = 4.000 mm"}, // the marker falls back to the length unit
        {"in", "in", "Lead = 0.000"},           // an unknown keyword: lead 0 without unit
        {"", "", "Lead = 0.000"},
    };
    // The starts are set once; each SetPitch in the loop recomputes the lead from them.
    app->SetNumberStarts(2);
    for (const Case& c : cases) {
        catalogueUnit = QString::fromUtf8(c.answer);
        app->SetPitch(2.0);
        EXPECT_EQ(app->PitchUnit(), QString::fromUtf8(c.unit)) << c.answer;
        EXPECT_EQ(Text(QStringLiteral("LeadKey")), QString::fromUtf8(c.lead)) << c.answer;
    }
}

TEST_F(AppDataTest, GetsTurnTheMarkerIntoZero)
{
    EXPECT_EQ(app->threadLength(), QVariant(0.0)); // the empty text before the first store
    // Before the first store the two gets differ: the thread length turns the empty text into 0.0,
    // the nominal diameter hands the empty text back. After the marker is stored both give 0.0.
    EXPECT_EQ(app->NominalDiameter(), QVariant(QString()));
    EXPECT_EQ(app->NumberStarts(), 0);
    app->SetThreadLength(gTextUndefined);
    app->SetNominalDiameter(gTextUndefined);
    EXPECT_EQ(app->threadLength(), QVariant(0.0));
    EXPECT_EQ(app->NominalDiameter(), QVariant(0.0));
    app->SetThreadLength(30.0);
    app->SetNominalDiameter(20.0);
    EXPECT_EQ(app->threadLength(), QVariant(30.0));
    EXPECT_EQ(app->NominalDiameter(), QVariant(20.0));
    EXPECT_EQ(Text(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 20.000 mm"));
    EXPECT_EQ(nomDiaUnit.text(), QStringLiteral("mm"));
    gUnitIsInch = 1;
    // Lengths are passed in millimetres whatever the display: 25.4 shows as 1.0000 inch.
    app->SetThreadLength(25.4);
    EXPECT_EQ(Text(QStringLiteral("Length")), QStringLiteral("Thread Length = 1.0000 inch"));
    EXPECT_EQ(lengthUnit.text(), QStringLiteral("inch"));
    app->SetNumberStarts(3);
    EXPECT_EQ(app->NumberStarts(), 3);
    EXPECT_EQ(Text(QStringLiteral("NumStarts")), QStringLiteral("Number of starts = 3"));
}

TEST_F(AppDataTest, ThreadTypeCodeHandAndStandard)
{
    EXPECT_EQ(app->ei(), QString());
    EXPECT_EQ(app->RL(), QString());
    app->SetExternalInternal(gTextExternal);
    // The short code is stored separately; the test sets it beside the long text "EXTERNAL".
    app->SetEi(QStringLiteral("E"));
    app->SetRightLeft(gTextUndefined);
    EXPECT_EQ(app->ExternalInternal(), QStringLiteral("EXTERNAL"));
    EXPECT_EQ(app->ei(), QStringLiteral("E"));
    EXPECT_EQ(Text(QStringLiteral("EI")), QStringLiteral("External-Internal = EXTERNAL"));
    // RL gives the first letter of the stored text, so the marker "Undefined" yields "U" and "LH"
    // yields "L".
    EXPECT_EQ(app->RL(), QStringLiteral("U"));
    app->SetRightLeft(QStringLiteral("LH"));
    EXPECT_EQ(app->RightLeft(), QStringLiteral("LH"));
    EXPECT_EQ(app->RL(), QStringLiteral("L"));

    EXPECT_EQ(app->Standard(), QVariant(QString()));
    // A pair splits three ways: "UN" becomes the value, "Unified" the shown text, and the table
    // one child row. The blank after "2A" stands where a numeric row would have its unit.
    app->SetStandard(MakeValueWithDetails(QStringLiteral("UN@Unified"),
                                          DetailTable::FromRows({{QStringLiteral("Tolerance"), QStringLiteral("2A")}})));
    EXPECT_EQ(app->Standard(), QVariant(QStringLiteral("UN")));
    EXPECT_EQ(Text(QStringLiteral("Std")), QStringLiteral("Standard = Unified"));
    EXPECT_EQ(ChildTexts(QStringLiteral("Std")), QStringList{"Tolerance = 2A "});
    app->SetThreadDesignation(QStringLiteral("M20x1.5"));
    EXPECT_EQ(app->ThreadDesignation(), QVariant(QStringLiteral("M20x1.5")));
}

TEST_F(AppDataTest, DesignationComesAndGoesAfterStandard)
{
    app->WithoutDesignation();
    EXPECT_EQ(Tree()->Node(QStringLiteral("ThreadDes")), nullptr);
    // With its node gone the store is dropped, and the get returns an invalid variant, not an
    // empty text.
    app->SetThreadDesignation(QStringLiteral("M20"));
    EXPECT_EQ(app->ThreadDesignation(), QVariant());
    // Removing a node that is already gone must be harmless, as must adding it twice below.
    app->WithoutDesignation();

    app->WithDesignation();
    app->WithDesignation();
    EXPECT_EQ(ChildKeys(QStringLiteral("Application")),
              (QStringList{"EI", "RL", "Std", "ThreadDes", "NomDia", "Pitch", "Length", "NumStarts", "LeadKey"}));
    NameValueRows rows;
    app->GetData(rows);
    EXPECT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[3][0], QStringLiteral("Thread designation")); // listed where the tree shows it
    // The new node starts without a value, so the line is the bare caption and "M20" from above
    // has not survived.
    EXPECT_EQ(Text(QStringLiteral("ThreadDes")), QStringLiteral("Thread designation"));
}

TEST_F(AppDataTest, NominalDiameterFollowsTheKindOfStandard)
{
    app->SetStandard(QStringLiteral("API@API round"));
    // For "API" the nominal diameter node is taken out, and a later store to it is lost.
    app->TaperStandard();
    EXPECT_EQ(Tree()->Node(QStringLiteral("NomDia")), nullptr);
    app->SetNominalDiameter(20.0);
    EXPECT_EQ(app->NominalDiameter(), QVariant());

    app->SetStandard(QStringLiteral("H90@Hydril"));
    // For "H90" the node comes back, but between the number of starts and the lead instead of
    // after the designation.
    app->TaperStandard();
    EXPECT_EQ(ChildKeys(QStringLiteral("Application")),
              (QStringList{"EI", "RL", "Std", "ThreadDes", "Pitch", "Length", "NumStarts", "NomDia", "LeadKey"}));
    EXPECT_EQ(Text(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter"));
    app->TaperStandard(); // "H90" with the node present changes nothing
    EXPECT_EQ(ChildKeys(QStringLiteral("Application")).size(), 9);

    // A node made again keeps its unit box.
    nomDiaUnit.setText(QStringLiteral("old"));
    app->SetNominalDiameter(20.0);
    EXPECT_EQ(nomDiaUnit.text(), QStringLiteral("mm"));
    EXPECT_EQ(app->NominalDiameter(), QVariant(20.0));

    app->SetStandard(QStringLiteral("API@API round"));
    app->TaperStandard();
    app->WithoutDesignation();
    app->NonTaperStandard(); // needs "ThreadDes"
    EXPECT_EQ(Tree()->Node(QStringLiteral("NomDia")), nullptr);
    app->WithDesignation();
    // Once the designation node is there again, the nominal diameter returns to its place right
    // after it, which restores the order made at creation.
    app->NonTaperStandard();
    EXPECT_EQ(ChildKeys(QStringLiteral("Application")),
              (QStringList{"EI", "RL", "Std", "ThreadDes", "NomDia", "Pitch", "Length", "NumStarts", "LeadKey"}));
}

TEST_F(AppDataTest, SetWithoutNodeChangesNothing)
{
    app->WithoutDesignation();
    // Counted after the removal, so an equal count shows that the store did not bring the node
    // back or add another.
    const int before = Tree()->Count();
    app->SetThreadDesignation(QStringLiteral("M20"));
    EXPECT_EQ(Tree()->Count(), before);
    EXPECT_EQ(app->ThreadDesignation(), QVariant());
}

} // namespace
