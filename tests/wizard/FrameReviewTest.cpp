// The wizard's frame as a whole: captions and tree nodes of every step on the way there and back,
// the interface texts of every control, the reset of every value, the load's first step, the
// status-bar unit texts, the Enter key and the unit switch's step rules.
#include "WizardFixture.h"

#include <QMouseEvent>
#include <QShortcut>

namespace {

QString NameOf(int id)
{
    return GetLangText(id);
}

// Every step from 1 to 8 and back: the window caption, the step name and the Next caption.
TEST_F(WizardTest, CaptionsOfEveryStepForwardAndBack)
{
    DefineIsoM20();
    const struct {
        int step;
        int nameId;
        const char* next;
    } forward[] = {{5, 1111, "Next"}, {6, 1052, "Next"}, {7, 1047, "Next"}, {8, 1116, "Finish"}};
    for (const auto& f : forward) {
        SCOPED_TRACE(f.step);
        Next();
        ASSERT_EQ(Step(), f.step);
        EXPECT_EQ(wizard_->Caption(), QStringLiteral("KZWizard    -   Tab %1 of 7").arg(f.step));
        EXPECT_EQ(wizard_->lblStepName->text(), NameOf(f.nameId));
        EXPECT_EQ(wizard_->cmdNext->text(), QString::fromLatin1(f.next));
        EXPECT_TRUE(wizard_->cmdPreviews->isEnabled());
    }
    const struct {
        int step;
        int nameId;
    } backward[] = {{7, 1047}, {6, 1052}, {5, 1111}, {3, 1103}, {2, 1104}, {1, 1105}};
    for (const auto& b : backward) {
        SCOPED_TRACE(b.step);
        Back();
        ASSERT_EQ(Step(), b.step);
        EXPECT_EQ(wizard_->Caption(), QStringLiteral("KZWizard    -   Tab %1 of 7").arg(b.step));
        EXPECT_EQ(wizard_->lblStepName->text(), NameOf(b.nameId));
        EXPECT_EQ(wizard_->cmdNext->text(), QStringLiteral("Next"));
    }
}

// Next expands the nodes of the step it reaches; Back collapses those of the step it leaves.
TEST_F(WizardTest, TreeNodesOfEachStepOpenOnArrivalAndCloseOnLeaving)
{
    DefineIsoM20();
    QTreeWidgetItem* holder = gTreeView->Node(QStringLiteral("Holder"));
    QTreeWidgetItem* insert = gTreeView->Node(QStringLiteral("Insert"));
    QTreeWidgetItem* passes = gTreeView->Node(QStringLiteral("Passes"));
    ASSERT_TRUE(holder && insert && passes);
    // Detail rows make a property node expandable.
    holder->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("row")}));
    insert->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("row")}));
    passes->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("row")}));

    Next(); // 5
    EXPECT_TRUE(gToolsData->RootNode()->isExpanded());
    EXPECT_TRUE(holder->isExpanded());
    EXPECT_TRUE(insert->isExpanded());
    EXPECT_FALSE(gWorkMethod->RootNode()->isExpanded());
    Next(); // 6
    EXPECT_TRUE(gWorkMethod->RootNode()->isExpanded());
    EXPECT_FALSE(gCuttingData->RootNode()->isExpanded());
    Next(); // 7
    EXPECT_TRUE(gCuttingData->RootNode()->isExpanded());
    EXPECT_FALSE(passes->isExpanded());
    Next(); // 8: the passes node only
    EXPECT_TRUE(passes->isExpanded());

    Back(); // leaves 8: only the passes node closes
    EXPECT_FALSE(passes->isExpanded());
    EXPECT_TRUE(gCuttingData->RootNode()->isExpanded());
    Back(); // leaves 7
    EXPECT_FALSE(gCuttingData->RootNode()->isExpanded());
    EXPECT_TRUE(gWorkMethod->RootNode()->isExpanded());
    Back(); // leaves 6
    EXPECT_FALSE(gWorkMethod->RootNode()->isExpanded());
    Back(); // leaves 5
    EXPECT_FALSE(gToolsData->RootNode()->isExpanded());
    EXPECT_FALSE(holder->isExpanded());
    EXPECT_FALSE(insert->isExpanded());
    EXPECT_TRUE(gThreadData->RootNode()->isExpanded());
    Back(); // leaves 3
    EXPECT_FALSE(gThreadData->RootNode()->isExpanded());
}

// A backward move runs no entry action: coming back onto step 2 keeps the pitch chosen on step 3;
// arriving there again by Next prepares the inputs afresh.
TEST_F(WizardTest, EntryActionRunsOnlyOnForwardMoves)
{
    DefineIsoM20();
    ASSERT_NE(wizard_->cmbPitch->currentIndex(), -1);
    Back();
    ASSERT_EQ(Step(), 2);
    EXPECT_NE(wizard_->cmbPitch->currentIndex(), -1);
    Back();
    ASSERT_EQ(Step(), 1);
    Next();
    ASSERT_EQ(Step(), 2);
    EXPECT_EQ(wizard_->cmbPitch->currentIndex(), -1);
}

// The interface texts: every row of the caption table with its text.
TEST_F(WizardTest, InterfaceTextsOfEveryControl)
{
    auto w = wizard_;
    w->SetUIStrings();
    auto text = [](QWidget* c) -> QString {
        if (auto* l = qobject_cast<QLabel*>(c))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(c))
            return g->title();
        return QStringLiteral("<no caption>");
    };
    const struct {
        const char* name;
        QWidget* control;
        bool tooltip;
        QString expected;
    } rows[] = {
        {"lblShape", w->lblShape, false, gTextFindingTools},
        {"cmdPreviews", w->cmdPreviews, false, NameOf(1017)},
        {"lblDefn(0)", w->lblDefn[0], false, NameOf(1021)},
        {"lblDefn(2)", w->lblDefn[2], false, NameOf(1022)},
        {"optConstDepth", w->optConstDepth, false, NameOf(1023)},
        {"optConstVolume", w->optConstVolume, false, NameOf(1024)},
        {"frameCoolType", w->frameCoolType, false, NameOf(1027)},
        {"optProfile(0)", w->optProfile[0], false, NameOf(1044)},
        {"optProfile(1)", w->optProfile[1], false, NameOf(1071)},
        {"optProfile(2)", w->optProfile[2], false, NameOf(1018)},
        {"lblDesc(1)", w->lblDesc[1], false, NameOf(1046)},
        {"frameHolderFamily", w->frameHolderFamily, false, NameOf(1051)},
        {"frameGradeType", w->frameGradeType, false, NameOf(1055)},
        {"Label2(12)", w->Label2[12], false, NameOf(1056)},
        {"Label2(3)", w->Label2[3], false, NameOf(1058)},
        {"Label2(4)", w->Label2[4], false, NameOf(1059)},
        {"lblInfeedMethod(0)", w->lblInfeedMethod[0], false, gTextRadial},
        {"lblInfeedMethod(1)", w->lblInfeedMethod[1], false, gTextFlank},
        {"lblInfeedMethod(2)", w->lblInfeedMethod[2], false, gTextModifiedFlank},
        {"lblInfeedMethod(3)", w->lblInfeedMethod[3], false, gTextAlternateFlank},
        {"optModVolume", w->optModVolume, false, NameOf(1062)},
        {"Label7", w->Label7, false, NameOf(1064)},
        {"Label4", w->Label4, false, NameOf(1065)},
        {"lblRecMethod", w->lblRecMethod, false, NameOf(1066)},
        {"Label1", w->Label1, false, NameOf(1068)},
        {"lblDFinalExplanation", w->lblDFinalExplanation, false, QStringLiteral("Df = ") + NameOf(2030)},
        {"cmbPitch", w->cmbPitch, true, NameOf(1070)},
        {"frameTools", w->frameTools, false, NameOf(1072)},
        {"Label2(0)", w->Label2[0], false, NameOf(1074)},
        {"frameProfile", w->frameProfile, false, NameOf(1079)},
        {"frameDescription", w->frameDescription, false, NameOf(1080)},
        {"lstStandard", w->lstStandard, true, NameOf(1085)},
        {"gridTools", w->gridTools, true, NameOf(1086)},
        {"chkInitialStep", w->chkInitialStep, false, NameOf(1088)},
        {"optQPX", w->optQPX, true, NameOf(1090)},
        {"Label2(1)", w->Label2[1], false, NameOf(1096)},
        {"chkZeroCut", w->chkZeroCut, false, NameOf(1099)},
        {"Label2(5)", w->Label2[5], false, NameOf(1102)},
        {"chkHolderGridVisibility", w->chkHolderGridVisibility, true, NameOf(1106)},
        {"chkInsertGridVisibility", w->chkInsertGridVisibility, true, NameOf(1107)},
        {"lblTotalDepth", w->lblTotalDepth, false, NameOf(1113)},
        {"chkExtraDepth", w->chkExtraDepth, false, QStringLiteral("Ed =") + NameOf(2029)},
        {"lblDesc(0)", w->lblDesc[0], false, NameOf(1130)},
        {"lblDesc(2)", w->lblDesc[2], false, NameOf(1153)},
        {"cmdViewReport", w->cmdViewReport, false, NameOf(1132)},
        {"optAllCool", w->optAllCool, false, NameOf(1014)},
        {"optWithCool", w->optWithCool, false, NameOf(1135)},
        {"optWithoutCool", w->optWithoutCool, false, NameOf(1136)},
        {"Frame3", w->Frame3, false, NameOf(1030)},
        {"Frame4", w->Frame4, false, NameOf(1109)},
        {"cmdSpareParts", w->cmdSpareParts, false, gTextSpareParts},
        {"cmdPicture", w->cmdPicture, false, gTextPicture},
        {"cmdNext", w->cmdNext, false, gTextNext},
        {"optAll", w->optAll, false, NameOf(1014)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.control, nullptr);
        ASSERT_FALSE(r.expected.isEmpty());
        EXPECT_EQ(r.tooltip ? r.control->toolTip() : text(r.control), r.expected);
    }
    EXPECT_EQ(w->Caption(), NameOf(1115));
    EXPECT_TRUE(w->Label3->isHidden());
    EXPECT_FALSE(w->imgTellan->isHidden());
    // The lists of the language, filled again.
    EXPECT_EQ(w->lstInfeed->count(), 4);
    EXPECT_EQ(w->lstEI->count(), 4);
    EXPECT_EQ(w->lstWorkingMethod->count(), 2);
    // The three spelled-out English texts of the English pack, checked once as the user reads them.
    EXPECT_EQ(w->chkExtraDepth->text(), QStringLiteral("Ed =Extra Depth"));
    EXPECT_EQ(w->lblDFinalExplanation->text(), QStringLiteral("Df = Final Diameter"));
    EXPECT_EQ(w->Caption(), QStringLiteral("KZ Wizard"));
}

// The reset puts every input and every data object value of a finished run back; the step stays.
TEST_F(WizardTest, ResetDataPutsEveryValueBack)
{
    DefineIsoM20();
    for (int i = 0; i < 4; ++i)
        Next();
    ASSERT_EQ(Step(), 8);
    ASSERT_GT(Number(gThreadData->ProfileHeight()), 0.0);

    // A run's worth of values.
    wizard_->gridMaterials->SetRow(7);
    wizard_->gridMaterials->SetCol(1);
    wizard_->gridMaterials_Click();
    ASSERT_EQ(wizard_->m_MaterialRow, 7);
    gToolsData->SetHolder(QStringLiteral("H1"));
    gToolsData->SetInsert(QStringLiteral("I1"));
    gToolsData->SetAnvil(QStringLiteral("A1"));
    gToolsData->SetSleeve(QStringLiteral("S1"));
    gCuttingData->SetCuttingSpeed(120.0);
    gCuttingData->SetMachiningTime(2.5);
    gCuttingData->SetTypePasses(QStringLiteral("Constant depth chip"));
    gCuttingData->SetZeroCut(0.1);
    wizard_->txtSpeed->setText(QStringLiteral("120"));
    wizard_->txtCarbide->setText(QStringLiteral("G1"));
    wizard_->txtNumPasses->setText(QStringLiteral("6"));
    wizard_->m_SuperFinishValue = 0.2;
    wizard_->m_LastHolderTypeIndex = 3;
    wizard_->m_RPMHasFocus = true;
    wizard_->cmdSpareParts->setEnabled(false);
    wizard_->lstInfeed->setCurrentRow(0);
    wizard_->lblRecMethod->hide();
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetMaterialsList"), rs, {{QStringLiteral("lngID"), ado::adInteger, 0}});
    ASSERT_TRUE(rs);
    wizard_->m_ToolResults = rs;
    wizard_->m_FilteredTools = rs->Clone();

    wizard_->ResetData();

    EXPECT_EQ(Step(), 8);
    // Material: row 4 of the grid, not the not-set text.
    EXPECT_EQ(wizard_->m_MaterialRow, 4);
    EXPECT_EQ(VariantText(gCuttingData->Material()), VbTrim(wizard_->gridMaterials->TextMatrix(4, 1)));
    EXPECT_NE(VariantText(gCuttingData->Material()), gTextUndefined);
    // Thread data: numbers back to 0, the profile height as it was.
    for (const char* key : {"NomDiameter", "EffDia", "MinorDia", "PreDrillDiam", "Helix"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(NodeNumber(QString::fromLatin1(key)), 0.0);
    }
    // The reset does not write the profile height; the next calculation, with the pitch now 0,
    // zeroes it.
    EXPECT_GT(Number(gThreadData->ProfileHeight()), 0.0);
    wizard_->CalculateThreadData(false);
    EXPECT_EQ(Number(gThreadData->ProfileHeight()), 0.0);
    // Application data.
    EXPECT_EQ(Number(gAppData->NominalDiameter()), 0.0);
    EXPECT_EQ(Number(gAppData->threadLength()), 0.0);
    EXPECT_EQ(Number(gAppData->pitch()), 0.0);
    EXPECT_EQ(VariantText(gAppData->Standard()), gTextUndefined);
    // Thread type and feed direction stored again from the lists.
    EXPECT_EQ(gAppData->ExternalInternal(), gTextInternal);
    EXPECT_EQ(gWorkMethod->Method(), gTextTailToChuck);
    // Tools.
    EXPECT_EQ(VariantText(gToolsData->Holder()), gTextUndefined);
    EXPECT_EQ(VariantText(gToolsData->Insert()), gTextUndefined);
    EXPECT_EQ(gToolsData->Anvil(), gTextUndefined);
    EXPECT_EQ(NodeValue(QStringLiteral("Sleeve")), gTextUndefined);
    // The infeed list's event stored Modified Flank again.
    EXPECT_EQ(wizard_->lstInfeed->currentRow(), 2);
    EXPECT_EQ(NodeValue(QStringLiteral("InfMethod")).section(QLatin1Char(' '), 0, 1), gTextModifiedFlank);
    EXPECT_FALSE(wizard_->lblRecMethod->isHidden());
    // Cutting data.
    EXPECT_EQ(Number(gCuttingData->CuttingSpeed()), 0.0);
    EXPECT_EQ(VariantText(gCuttingData->RPM()), gTextUndefined);
    EXPECT_EQ(VariantText(gCuttingData->NumberPasses()), gTextUndefined);
    EXPECT_EQ(NodeValue(QStringLiteral("MachTime")), gTextUndefined);
    EXPECT_EQ(NodeValue(QStringLiteral("TypeOfPasses")), gTextUndefined);
    EXPECT_EQ(NodeValue(QStringLiteral("Accumulate")), gTextUndefined);
    EXPECT_EQ(gCuttingData->ZeroCut(), 0.0);
    // Boxes and window state.
    EXPECT_TRUE(wizard_->txtSpeed->text().isEmpty());
    EXPECT_TRUE(wizard_->txtCarbide->text().isEmpty());
    EXPECT_TRUE(wizard_->txtNumPasses->text().isEmpty());
    EXPECT_TRUE(wizard_->txtNomDiameter->text().isEmpty());
    EXPECT_TRUE(wizard_->txtThreadLength->text().isEmpty());
    EXPECT_TRUE(wizard_->txtNumStarts->text().isEmpty());
    EXPECT_EQ(wizard_->lstStandard->currentRow(), -1);
    EXPECT_EQ(wizard_->cmbPitch->currentIndex(), -1);
    EXPECT_EQ(wizard_->gridTools->Rows(), 0);
    EXPECT_EQ(wizard_->m_SuperFinishValue, 0.0);
    EXPECT_EQ(wizard_->m_LastHolderTypeIndex, -1);
    EXPECT_FALSE(wizard_->m_RPMHasFocus);
    EXPECT_TRUE(wizard_->cmdSpareParts->isEnabled());
    EXPECT_FALSE(wizard_->m_ToolResults);
    EXPECT_FALSE(wizard_->m_FilteredTools);
}

// The load picks step 0 only for the stored "1"; the box follows the option's leading number and
// writes back only when it changes. A fresh window's box starts unticked.
TEST_F(WizardTest, LoadChoosesTheFirstStepFromTheOption)
{
    const struct {
        const char* name;
        QVariant option;
        int step;
        Qt::CheckState box;
        QVariant optionAfter;
    } cases[] = {
        {"False", QStringLiteral("False"), 1, Qt::Unchecked, QStringLiteral("False")},
        {"True", QStringLiteral("True"), 1, Qt::Unchecked, QStringLiteral("True")},
        {"text 1", QStringLiteral("1"), 0, Qt::Checked, 1},
        {"number 1", 1, 0, Qt::Checked, 1},
        {"0", QStringLiteral("0"), 1, Qt::Unchecked, QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wizard_->SetWizardStep(0);
        {
            const QSignalBlocker fresh(wizard_->chkInitialStep);
            wizard_->chkInitialStep->setCheckState(Qt::Unchecked);
        }
        gShowFirstStep = c.option;
        wizard_->Form_Load();
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(wizard_->chkInitialStep->checkState(), c.box);
        EXPECT_EQ(gShowFirstStep.toString(), c.optionAfter.toString());
    }

    // Ticked during the run: the next load (the settings command on step 0) opens on step 0.
    gShowFirstStep = QStringLiteral("False");
    wizard_->SetWizardStep(0);
    wizard_->Form_Load();
    ASSERT_EQ(Step(), 1);
    wizard_->chkInitialStep->setCheckState(Qt::Checked);
    EXPECT_EQ(gShowFirstStep.toInt(), 1);
    wizard_->SetWizardStep(0);
    wizard_->Form_Load();
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(wizard_->Caption(), QStringLiteral("KZWizard    -   Tab 0"));
}

TEST_F(WizardTest, StatusBarUnitTexts)
{
    const struct {
        int unit;
        int tooling;
        const char* panel1;
        const char* panel2;
    } cases[] = {
        {0, 0, "Units: [ MM ]", "Tooling: [ METRIC ]"},
        {1, 0, "Units: [ INCH ]", "Tooling: [ METRIC ]"},
        {0, 1, "Units: [ MM ]", "Tooling: [ INCH ]"},
        {1, 1, "Units: [ INCH ]", "Tooling: [ INCH ]"},
        {2, 2, "Units: [ MM ]", "Tooling: [ METRIC ]"}, // only 1 means inch
    };
    std::map<int, QString> panels;
    WizardHooks().SetStatusPanel = [&](int panel, const QString& text) { panels[panel] = text; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel1);
        gUnitIsInch = c.unit;
        gToolingIsInch = c.tooling;
        panels.clear();
        wizard_->ShowUnitsInStatusBar();
        EXPECT_EQ(panels.size(), 2u);
        EXPECT_EQ(panels[1], QString::fromLatin1(c.panel1));
        EXPECT_EQ(panels[2], QString::fromLatin1(c.panel2));
    }
}

// Enter clicks Next, except on a focused command button, which takes the key itself.
TEST_F(WizardTest, EnterOnAFocusedButtonPressesThatButton)
{
    const auto shortcuts = wizard_->findChildren<QShortcut*>();
    QShortcut* enter = nullptr;
    for (QShortcut* s : shortcuts)
        if (s->key() == QKeySequence(Qt::Key_Return))
            enter = s;
    ASSERT_NE(enter, nullptr);
    wizard_->show();

    wizard_->lstEI->setFocus();
    emit enter->activated();
    EXPECT_EQ(Step(), 2);

    wizard_->cmdPreviews->setFocus();
    ASSERT_EQ(wizard_->focusWidget(), wizard_->cmdPreviews);
    emit enter->activated();
    EXPECT_EQ(Step(), 1);

    wizard_->cmdNext->setFocus();
    emit enter->activated();
    EXPECT_EQ(Step(), 2);

    // A disabled Next takes no Enter.
    wizard_->lstStandard->setFocus();
    wizard_->cmdNext->setEnabled(false);
    emit enter->activated();
    EXPECT_EQ(Step(), 2);
    wizard_->hide();
}

// The Modified Flank check: bound by the feed direction, message in a plain OK box with the
// application's own title, the bound written in the user's number form.
TEST_F(WizardTest, ModifiedFlankCheckByFeedDirection)
{
    DefineIsoM20();
    Next();
    Next();
    ASSERT_EQ(Step(), 6);
    ASSERT_EQ(wizard_->lstInfeed->currentRow(), 2);
    const struct {
        const char* name;
        QString method;
        double bound1;
        double bound2;
        const char* separator;
        const char* text;
        bool leaves;
        int angle;
        const char* message;
    } cases[] = {
        {"tail to chuck, inside", gTextTailToChuck, 10, 30, ".", "30", true, 30, nullptr},
        {"tail to chuck, zero", gTextTailToChuck, 10, 30, ".", "0", true, 0, nullptr},
        {"tail to chuck, above", gTextTailToChuck, 10, 30, ".", "30.1", false, 7, " 0 < Modified Flank < 30"},
        {"chuck to tail uses the first angle", gTextChuckToTail, 10, 30, ".", "11", false, 7,
         " 0 < Modified Flank < 10"},
        {"bound with decimals", gTextChuckToTail, 27.5, 30, ",", "28", false, 7, " 0 < Modified Flank < 27,5"},
        {"comma decimal inside", gTextChuckToTail, 27.5, 30, ",", "27,5", true, 28, nullptr},
        {"no feed direction: no test", gTextUndefined, 0, 0, ".", "500", true, 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Step() != 6)
            Back();
        ASSERT_EQ(Step(), 6);
        SetDecimalSeparatorForTesting(QString::fromLatin1(c.separator));
        gWorkMethod->SetMethod(c.method);
        gStandardFlankAngle1 = c.bound1;
        gStandardFlankAngle2 = c.bound2;
        gModifiedFlankAngle = 7;
        MsgBoxRecorder messages;
        wizard_->FlankAngle->setText(QString::fromLatin1(c.text));
        Next();
        EXPECT_EQ(Step(), c.leaves ? 7 : 6);
        EXPECT_EQ(gModifiedFlankAngle, c.angle);
        if (c.message) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].prompt, QString::fromLatin1(c.message));
            EXPECT_EQ(messages.messages()[0].buttons, vb::vbOKOnly); // OK only, no icon
            EXPECT_TRUE(messages.messages()[0].title.isEmpty()); // the application's own title
            EXPECT_EQ(wizard_->FlankAngle->text(), QStringLiteral("7"));
        } else {
            EXPECT_TRUE(messages.messages().empty());
        }
    }
    SetDecimalSeparatorForTesting(QStringLiteral("."));
}

// The calculated-fields grid shows its tooltip once the mouse has been over row 2, column 0.
TEST_F(WizardTest, EffectiveDiameterTooltipAfterTheMouseVisitsItsRow)
{
    DefineIsoM20();
    FlexGrid* grid = wizard_->gridCalculatedFields;
    ASSERT_GE(grid->rowCount(), 3);
    wizard_->show();
    auto moveTo = [&](int row, int col) {
        const QPoint at(grid->columnViewportPosition(col) + grid->columnWidth(col) / 2,
                        grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
        QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &move);
    };
    const QString tip = QStringLiteral("Effective diameter = Pitch diameter = Flank diameter");
    grid->setToolTip(QString());
    moveTo(1, 0);
    EXPECT_TRUE(grid->toolTip().isEmpty());
    moveTo(2, 1);
    EXPECT_TRUE(grid->toolTip().isEmpty());
    moveTo(2, 0);
    EXPECT_EQ(grid->toolTip(), tip);
    moveTo(0, 1);
    EXPECT_EQ(grid->toolTip(), tip);
    wizard_->hide();
}

// A change of the tooling unit after step 5 goes back to step 5; before it, the step stays. The
// stored "previous" units are not updated, so a second call converts again.
TEST_F(WizardTest, UnitSwitchStepRules)
{
    DefineIsoM20();
    gPrevToolingIsInch = 0;
    gToolingIsInch = 1;
    wizard_->SetUnits();
    EXPECT_EQ(Step(), 3);

    gToolingIsInch = 0;
    for (int i = 0; i < 4; ++i)
        Next();
    ASSERT_EQ(Step(), 8);
    gToolingIsInch = 1;
    wizard_->SetUnits();
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(gPrevToolingIsInch, 0);

    gToolingIsInch = 0;
    // A finishing depth below the profile height, so the box's own check keeps it.
    wizard_->txtZeroCut->setText(QStringLiteral("0.254"));
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    EXPECT_EQ(wizard_->txtZeroCut->text(), QStringLiteral("0.0100"));
    // The same pair again: the box already shows inches, and neither it nor the depth changes.
    wizard_->SetUnits();
    EXPECT_EQ(wizard_->txtZeroCut->text(), QStringLiteral("0.0100"));
    EXPECT_NEAR(gCuttingData->ZeroCut(), 0.254, 1e-12);
    EXPECT_FALSE(wizard_->m_RPMHasFocus);
}

// A display-unit change on step 5 shows the whole last search again.
TEST_F(WizardTest, DisplayUnitChangeOnStepFiveShowsTheWholeSearch)
{
    DefineIsoM20();
    Next();
    ASSERT_EQ(Step(), 5);
    RecordsetPtr rs = wizard_->m_ToolResults;
    ASSERT_TRUE(rs);
    ASSERT_GT(rs->RecordCount(), 2);
    // A narrowed view, as a filter leaves it.
    wizard_->m_FilteredTools = rs->Clone();
    wizard_->m_FilteredTools->SetFilter(QStringLiteral("Holder = '") + rs->Fields(QStringLiteral("Holder")).toString() + u'\'');
    ASSERT_LT(wizard_->m_FilteredTools->RecordCount(), rs->RecordCount());
    wizard_->m_ToolsGridReady = false;
    gPrevUnitIsInch = 0;
    gUnitIsInch = 1;
    wizard_->SetUnits();
    EXPECT_TRUE(wizard_->m_ToolsGridReady);
    EXPECT_EQ(wizard_->gridTools->Rows(), rs->RecordCount() + 1);
    EXPECT_GE(wizard_->FindColumnByHeader(wizard_->gridTools, gKeyHolder), 0);
}

// No control of any page lies under Back or Next.
TEST_F(WizardTest, NoPageControlLiesUnderTheButtons)
{
    const QRect back = wizard_->cmdPreviews->geometry();
    const QRect next = wizard_->cmdNext->geometry();
    for (int page = 0; page < wizard_->SSTab1->Tabs(); ++page) {
        for (QWidget* w : wizard_->SSTab1->Page(page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = w->geometry().translated(wizard_->SSTab1->pos());
            SCOPED_TRACE(QStringLiteral("page %1 %2 %3").arg(page).arg(QString::fromLatin1(w->metaObject()->className()),
                                                                      w->objectName()).toStdString());
            EXPECT_FALSE(r.intersects(back) || r.intersects(next));
        }
    }
}

// The filter options of step 5 stand top to bottom inside their frames; the frames form one
// column beside the tool area.
TEST_F(WizardTest, FilterOptionsStandTopToBottom)
{
    auto w = wizard_;
    const std::vector<std::pair<QGroupBox*, std::vector<QRadioButton*>>> frames = {
        {w->frameProfile, {w->optProfile[0], w->optProfile[1], w->optProfile[2]}},
        {w->frameGradeType, {w->optAll, w->optRegular, w->OptQ9, w->optQPX, w->optCobalo, w->optZelto, w->optTrivane}},
        {w->frameCoolType, {w->optAllCool, w->optWithCool, w->optWithoutCool}},
    };
    int previousBottom = -1;
    for (const auto& [frame, options] : frames) {
        SCOPED_TRACE(frame->title().toStdString());
        EXPECT_GT(frame->geometry().top(), previousBottom);
        previousBottom = frame->geometry().bottom();
        EXPECT_GE(frame->geometry().left(), w->frameTools->geometry().right());
        EXPECT_FALSE(frame->geometry().intersects(w->imgInsert->geometry()));
        int previousTop = -1;
        for (QRadioButton* o : options) {
            EXPECT_GT(o->geometry().top(), previousTop);
            previousTop = o->geometry().top();
            EXPECT_TRUE(QRect(QPoint(0, 0), frame->size()).contains(o->geometry()));
        }
    }
    EXPECT_FALSE(w->frameHolderFamily->geometry().intersects(w->frameCoolType->geometry()));
    EXPECT_LT(w->frameHolderFamily->geometry().bottom(), w->frameDescription->geometry().top());
}

} // namespace
