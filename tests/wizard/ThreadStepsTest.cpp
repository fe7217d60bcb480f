// Steps 1 to 3 driven as a user does, with the thread data checked in the properties tree.
#include "WizardFixture.h"

#include <QDir>

namespace {

// Plays the wizard's first steps through its widgets and reads the outcome from the global data
// objects, the nodes of gTreeView and the picture boxes. A choice in a list or a typed key updates
// gAppData or gWorkMethod, and the tree shows the result, so most checks compare a node's text
// with the stored value. The order of input matters: thread type and feed direction first, then
// the standard, then the pitch and after it the size. Parallel and tapered standards take
// different paths, with one nominal diameter for the first and a large and a small one for the
// second.
TEST_F(WizardTest, ThreadTypeAndFeedDirectionChooseThePicture)
{
    wizard_->lstEI->setCurrentRow(3);
    wizard_->lstWorkingMethod->setCurrentRow(1);
    EXPECT_EQ(gAppData->ExternalInternal(), QStringLiteral("EXTERNAL"));
    EXPECT_EQ(gAppData->ei(), QStringLiteral("E"));
    EXPECT_EQ(gAppData->RightLeft(), QStringLiteral("LH"));
    EXPECT_EQ(gWorkMethod->Method(), QStringLiteral("Chuck to tail"));
    // The picture depends on both lists: with the same method row, thread type row 3 gives 6.jpg
    // and row 0 gives 4.jpg.
    EXPECT_EQ(gWorkMethod->PictureFile(), gAppPath + QStringLiteral("/img/misc/6.jpg"));
    EXPECT_TRUE(wizard_->imgThreadMethod->HasPicture());
    // External: no pre-drill node.
    EXPECT_FALSE(HasNode(QStringLiteral("PreDrillDiam")));
    // Only the thread type changes here; the method row stays at 1. The pre-drill node must appear
    // and the picture must be chosen anew without a second click on the method.
    wizard_->lstEI->setCurrentRow(0);
    EXPECT_TRUE(HasNode(QStringLiteral("PreDrillDiam")));
    EXPECT_EQ(gWorkMethod->PictureFile(), gAppPath + QStringLiteral("/img/misc/4.jpg"));
}

TEST_F(WizardTest, ThreadTypeWithoutFeedDirectionKeepsThePicture)
{
    // Row -1 clears the selection, which leaves the method undefined, so there is no pair of
    // choices to look a picture up for.
    wizard_->lstWorkingMethod->setCurrentRow(-1);
    EXPECT_EQ(gWorkMethod->Method(), gTextUndefined);
    // Read after the method was cleared, so that only the change of thread type can make the paths
    // differ.
    const QString before = wizard_->imgThreadMethod->PicturePath();
    wizard_->lstEI->setCurrentRow(2);
    EXPECT_EQ(wizard_->imgThreadMethod->PicturePath(), before);
}

// User-defined standards are listed only in extended mode, which this fixture leaves off; test
// classes that need them set extendedMode_ before SetUp.
TEST_F(WizardTest, StandardListShowsEnglishNamesWithoutUserDefinedOnes)
{
    QStringList names;
    for (int i = 0; i < wizard_->lstStandard->count(); ++i)
        names << wizard_->lstStandard->item(i)->text();
    // value(0) gives an empty string for an empty list, so a list that failed to fill fails here
    // instead of crashing, and the loop below cannot pass for lack of entries.
    EXPECT_EQ(names.value(0), QStringLiteral("ISO metric"));
    EXPECT_TRUE(names.contains(QStringLiteral("NPT taper pipe")));
    for (const QString& n : names)
        EXPECT_FALSE(n.contains(QStringLiteral("USER DEFINED"))) << n.toStdString();
}

TEST_F(WizardTest, ChoosingAStandardReadsItsDataIntoTheTree)
{
    Next();
    PickStandard(QStringLiteral("NPT"));
    // The application data holds the catalogue key, while the tree shows the display name for it.
    EXPECT_EQ(VariantText(gAppData->Standard()), QStringLiteral("NPT"));
    EXPECT_EQ(NodeValue(QStringLiteral("Std")), QStringLiteral("NPT taper pipe"));
    QTreeWidgetItem* std = gTreeView->Node(QStringLiteral("Std"));
    // Has to stop the test on failure, because child(0) and child(1) are dereferenced next.
    ASSERT_EQ(std->childCount(), 2);
    EXPECT_TRUE(std->child(0)->text(0).startsWith(QStringLiteral("Description = Defined by: ")));
    EXPECT_TRUE(std->child(1)->text(0).startsWith(QStringLiteral("Tolerance = ")));
    EXPECT_TRUE(wizard_->lblDescription->text().startsWith(QStringLiteral("Defined by: ")));
    EXPECT_TRUE(wizard_->imgStandard->HasPicture());
    // Tapered layout: no nominal-diameter node of the application data, diameters at both ends.
    EXPECT_FALSE(HasNode(QStringLiteral("NomDia")));
    EXPECT_TRUE(HasNode(QStringLiteral("NomDiameterLarge")));
    EXPECT_EQ(wizard_->imgInputData->PicturePath(), gAppPath + QStringLiteral("/img/misc/IN_CONE.JPG"));

    // Going from a tapered to a parallel standard must take away the nodes of the old layout as
    // well as add its own, and change the input picture from cone to parallel.
    PickStandard(QStringLiteral("ISO"));
    EXPECT_TRUE(HasNode(QStringLiteral("NomDia")));
    EXPECT_FALSE(HasNode(QStringLiteral("NomDiameterLarge")));
    EXPECT_EQ(wizard_->imgInputData->PicturePath(), gAppPath + QStringLiteral("/img/misc/IN_PAR.JPG"));
}

TEST_F(WizardTest, IsoM20ExternalComputesTheThreadDataAsTheUserTypes)
{
    // The 2 is the row of the thread type list for an external right-hand thread; row 3 is the
    // left-hand one.
    DefineUpToStep3(2, QStringLiteral("ISO"));
    // Millimetre pitches keep the catalogue's order and drop needless zeros.
    ASSERT_GT(wizard_->cmbPitch->count(), 3);
    EXPECT_EQ(wizard_->cmbPitch->itemText(0), QStringLiteral("0.2"));
    EXPECT_NE(wizard_->cmbPitch->findText(QStringLiteral("2")), -1);
    // No pitch is preselected for ISO; the user has to pick one before a size.
    EXPECT_EQ(wizard_->cmbPitch->currentIndex(), -1);
    EXPECT_FALSE(wizard_->cmbNomDiam[0]->isHidden());

    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    EXPECT_EQ(NodeText(QStringLiteral("Pitch")), QStringLiteral("Pitch = 2.500 mm"));
    EXPECT_EQ(wizard_->txtPitchUnit->text(), QStringLiteral("mm"));
    // The size box now offers just the sizes that go with pitch 2.5.
    ASSERT_EQ(wizard_->cmbNomDiam[0]->count(), 3);

    // Picking a designation gives the diameter too: M20x2.5 puts 20 in the diameter box and sets
    // both nodes.
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    EXPECT_EQ(wizard_->txtNomDiameter->text(), QStringLiteral("20"));
    EXPECT_EQ(NodeValue(QStringLiteral("ThreadDes")), QStringLiteral("M20x2.5"));
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 20.000 mm"));

    ClearAndType(wizard_->txtThreadLength, QStringLiteral("30"));
    EXPECT_EQ(NodeText(QStringLiteral("Length")), QStringLiteral("Thread Length = 30.000 mm"));

    // ISO 68-1: d2 = d - 0.649519 P, the profile of an external thread 0.613435 P deep.
    EXPECT_NEAR(NodeNumber(QStringLiteral("NomDiameter")), 20.0, 0.005);
    // 20 - 0.649519 * 2.5 = 18.376. The tolerance leaves room for the three decimals of the node
    // text.
    EXPECT_NEAR(NodeNumber(QStringLiteral("EffDia")), 20.0 - 0.649519 * 2.5, 0.005);
    EXPECT_NEAR(NodeNumber(QStringLiteral("ProfHeight")), 0.613435 * 2.5, 0.005);
    // Twice the profile height off the diameter gives 20 - 2 * 1.5336 = 16.933, just above the
    // bound.
    EXPECT_GT(NodeNumber(QStringLiteral("MinorDia")), 16.9);
    EXPECT_LT(NodeNumber(QStringLiteral("MinorDia")), NodeNumber(QStringLiteral("EffDia")));
    // Helix angle of one start: atan(P / (pi d2)).
    EXPECT_NEAR(NodeNumber(QStringLiteral("Helix")), std::atan(2.5 / (3.14159265358979 * 18.3762)) * 180 / 3.14159265358979, 0.01);
    EXPECT_EQ(NodeText(QStringLiteral("LeadKey")), QStringLiteral("Lead = 2.500 mm"));

    // The grid of step 3 shows the same rows.
    EXPECT_EQ(wizard_->gridCalculatedFields->Rows(), gTreeView->Node(QStringLiteral("ThreadData"))->childCount());
    EXPECT_EQ(wizard_->gridCalculatedFields->ColWidth(0), 1955);

    // Two starts double the lead and steepen the helix.
    const double helix = NodeNumber(QStringLiteral("Helix"));
    // The spin button has to act like typing: the box goes to 2, the lead to 2 * 2.5 = 5 mm and
    // the helix angle from about 2.48 to 4.95 degrees.
    wizard_->UpDownNumStarts->UpButton()->click();
    EXPECT_EQ(wizard_->txtNumStarts->text(), QStringLiteral("2"));
    EXPECT_EQ(NodeText(QStringLiteral("LeadKey")), QStringLiteral("Lead = 5.000 mm"));
    EXPECT_GT(NodeNumber(QStringLiteral("Helix")), helix);

    Next();
    // Next goes from step 3 straight to step 5 for this external thread.
    EXPECT_EQ(Step(), 5);
}

TEST_F(WizardTest, TypedDiameterDropsTheDesignation)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    PickCombo(wizard_->cmbPitch, QStringLiteral("2.5"));
    PickCombo(wizard_->cmbNomDiam[0], QStringLiteral("M20x2.5"));
    // Makes sure the designation was there, so that its absence below is the work of the typed
    // diameter.
    ASSERT_TRUE(HasNode(QStringLiteral("ThreadDes")));
    ClearAndType(wizard_->cmbNomDiam[0]->lineEdit(), QStringLiteral("21"));
    EXPECT_FALSE(HasNode(QStringLiteral("ThreadDes")));
    EXPECT_EQ(NodeText(QStringLiteral("NomDia")), QStringLiteral("Nominal diameter = 21.000 mm"));
    // The pitch picked earlier stays in force: 21 - 0.649519 * 2.5 = 19.376.
    EXPECT_NEAR(NodeNumber(QStringLiteral("EffDia")), 21.0 - 0.649519 * 2.5, 0.005);
}

TEST_F(WizardTest, NptExternalTakesTheTaperDataFromTheCatalogue)
{
    DefineUpToStep3(2, QStringLiteral("NPT"));
    // Threads per inch: the finest pitch first.
    ASSERT_GE(wizard_->cmbPitch->count(), 2);
    // Starts above any real value so that the first entry passes. The strict comparison also
    // refuses the same pitch listed twice.
    double previous = 1e9;
    for (int i = 0; i < wizard_->cmbPitch->count(); ++i) {
        const double tpi = wizard_->cmbPitch->itemText(i).toDouble();
        EXPECT_LT(tpi, previous);
        previous = tpi;
    }
    PickCombo(wizard_->cmbPitch, QStringLiteral("14"));
    // A closed list: the first size is chosen at once, with its length and IPF.
    EXPECT_FALSE(wizard_->cmbNomDiam[1]->isHidden());
    // NPT sizes use the second size box; the first, which ISO uses, must be out of sight.
    EXPECT_TRUE(wizard_->cmbNomDiam[0]->isHidden());
    EXPECT_EQ(wizard_->cmbNomDiam[1]->currentText(), QStringLiteral("1/2-14 NPT"));
    EXPECT_EQ(NodeValue(QStringLiteral("ThreadDes")), QStringLiteral("1/2-14 NPT"));
    // The node keeps the standard's own measure, 14 threads per inch, and not the 25.4 / 14 =
    // 1.814 mm it amounts to.
    EXPECT_EQ(NodeText(QStringLiteral("Pitch")), QStringLiteral("Pitch = 14 tpi"));
    EXPECT_FALSE(wizard_->txtThreadLength->text().isEmpty());
    EXPECT_GT(Number(gAppData->threadLength()), 10.0);

    const double large = NodeNumber(QStringLiteral("NomDiameterLarge"));
    const double small = NodeNumber(QStringLiteral("NomDiameterSmall"));
    // 1/2 names the pipe size and not the diameter: the outside diameter of such a pipe is about
    // 21.3 mm, hence bounds of 20 and 19 mm and not 12.7.
    EXPECT_GT(large, 20.0);
    EXPECT_LT(small, large);
    EXPECT_GT(small, 19.0);
    EXPECT_GT(NodeNumber(QStringLiteral("EffDiaLarge")), NodeNumber(QStringLiteral("EffDiaSmall")));
    EXPECT_GT(NodeNumber(QStringLiteral("MinorDiaLarge")), 0.0);
    EXPECT_GT(NodeNumber(QStringLiteral("ProfHeight")), 1.0);
    EXPECT_FALSE(HasNode(QStringLiteral("NomDia")));

    // A typed length replaces the one from the catalogue, and the recalculation must not write the
    // catalogue's length back into the box.
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("20"));
    EXPECT_EQ(NodeText(QStringLiteral("Length")), QStringLiteral("Thread Length = 20.000 mm"));
    EXPECT_EQ(wizard_->txtThreadLength->text(), QStringLiteral("20"));

    Next();
    EXPECT_EQ(Step(), 5);
}

// The extra depth belongs to one thread: a thread input clears it, box and value.
TEST_F(WizardTest, ThreadInputClearsTheExtraDepth)
{
    DefineIsoM20();
    // Value and box are set one by one, as each has to be cleared on its own account.
    gCuttingData->SetExtraDepth(0.3);
    wizard_->txtExtraDepth->setText(QStringLiteral("0.3"));
    // 31 differs from the length DefineIsoM20 gave, so this is a real change of the thread.
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("31"));
    EXPECT_EQ(Number(gCuttingData->ExtraDepth()), 0.0);
    EXPECT_EQ(wizard_->txtExtraDepth->text(), QStringLiteral("0"));
}

TEST_F(WizardTest, StartsBoxKeepsTwoCharactersAndRaisesTheSpinMaximum)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    // A maximum below the number typed: 123 is cut to 12, which is above 5, so the maximum has to
    // rise to 12 for the spin value to follow the box.
    wizard_->UpDownNumStarts->SetMax(5);
    ClearAndType(wizard_->txtNumStarts, QStringLiteral("123"));
    EXPECT_EQ(wizard_->txtNumStarts->text(), QStringLiteral("12"));
    EXPECT_EQ(gAppData->NumberStarts(), 12);
    EXPECT_EQ(wizard_->UpDownNumStarts->Max(), 12);
    EXPECT_EQ(wizard_->UpDownNumStarts->Value(), 12);
}

TEST_F(WizardTest, FocusHighlightsTheInputsCaption)
{
    DefineUpToStep3(2, QStringLiteral("ISO"));
    // Sends the event straight to the widget, so the test can choose the focus reason and needs no
    // active window. sendEvent returns after the handler has run, so the labels can be checked at
    // once.
    auto focus = [](QWidget* w, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent e(type, reason);
        QCoreApplication::sendEvent(w, &e);
    };
    QLabel* pitch = wizard_->Label2[0];
    QLabel* starts = wizard_->Label2[1];
    focus(wizard_->cmbPitch, QEvent::FocusIn);
    EXPECT_TRUE(pitch->font().bold());
    EXPECT_EQ(pitch->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // A focus change is two events. The caption of the box left behind is checked after the next
    // box has taken the focus.
    focus(wizard_->cmbPitch, QEvent::FocusOut);
    focus(wizard_->txtNumStarts, QEvent::FocusIn);
    EXPECT_FALSE(pitch->font().bold());
    EXPECT_NE(pitch->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(starts->font().bold());
    // A message box taking the focus is no change of input.
    focus(wizard_->txtNumStarts, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(starts->font().bold());
}

// Without any picture in the program folder a standard is still chosen completely.
TEST_F(WizardTest, MissingPicturesDoNotStopTheStandard)
{
    QTemporaryDir empty;
    // Picture paths are built from gAppPath, so an empty folder makes each lookup fail. It has to
    // be set before the choices below.
    gAppPath = empty.path();
    wizard_->lstEI->setCurrentRow(2);
    Next();
    PickStandard(QStringLiteral("NPT"));
    EXPECT_FALSE(wizard_->imgStandard->HasPicture());
    EXPECT_FALSE(wizard_->imgInputData->HasPicture());
    EXPECT_FALSE(wizard_->imgThreadMethod->HasPicture());
    EXPECT_TRUE(HasNode(QStringLiteral("NomDiameterLarge")));
    Next();
    // The pitch is enough for a diameter, since the first NPT size is chosen along with it.
    PickCombo(wizard_->cmbPitch, QStringLiteral("14"));
    EXPECT_GT(NodeNumber(QStringLiteral("NomDiameterLarge")), 20.0);
}

TEST_F(WizardTest, StandardWithoutPitchesShowsTheNoToolsMessage)
{
    // A standard the catalogue has no pitches for, for this thread type.
    gDbConnection->Execute(QStringLiteral("DELETE FROM Pitches WHERE Standard = 'TR' AND EI = 'E'"));
    wizard_->lstEI->setCurrentRow(2);
    Next();
    // Created just before the choice, so that the count below holds only messages the standard
    // caused.
    MsgBoxRecorder messages;
    PickStandard(QStringLiteral("TR"));
    EXPECT_FALSE(wizard_->cmbPitch->isEnabled());
    // Stops the test if there is no message, because element 0 is read next.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].prompt, gTextNoToolsContactDistributor);
    EXPECT_EQ(messages.messages()[0].buttons, vb::vbExclamation);
}

TEST_F(WizardTest, DoubleClickOnAStandardRunsNext)
{
    Next();
    ASSERT_EQ(Step(), 2);
    PickStandard(QStringLiteral("ISO"));
    // A click on a disabled button does nothing in Qt, so reaching step 3 shows that the double
    // click does not depend on the button being enabled beforehand.
    wizard_->cmdNext->setEnabled(false);
    emit wizard_->lstStandard->itemDoubleClicked(wizard_->lstStandard->currentItem());
    EXPECT_EQ(Step(), 3);
}

} // namespace
