// Whole tool searches through the wizard against the built catalogue.
#include "wizard/WizardFixture.h"
#include "support/PatientConnections.h"

#include "wizard/ToolSearch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

namespace {

// Walks the wizard through the definition of a thread to step 5, where the search runs, and checks
// the found recordset, the rows of ResultTable, the counters and the state of the controls. A
// Thread holds the texts that SearchFor enters. Searches in one test share wizard_ and
// gDbConnection, so a test either resets the wizard to step 1 before the next thread or calls
// FindTools to search again for the same one. Later tests damage the catalogue on purpose, or run
// this program a second time against the same catalogue file.
struct Thread {
    int threadType; // row of lstEI: 0 internal RH, 2 external RH
    const char* standard;
    const char* pitch;
    const char* designation;
    const char* length;
};

// A failed ASSERT inside a helper leaves only that helper. Callers that must stop as well wrap the
// call in ASSERT_NO_FATAL_FAILURE.
class ToolSearch : public WizardTest {
protected:
    // Defines the thread on steps 1-3 and moves to step 5, which runs the search.
    void SearchFor(const Thread& t, int workingMethod = 0)
    {
        wizard_->lstWorkingMethod->setCurrentRow(workingMethod);
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(t.threadType, QString::fromLatin1(t.standard)));
        ASSERT_NO_FATAL_FAILURE(PickCombo(wizard_->cmbPitch, QString::fromLatin1(t.pitch)));
        ASSERT_NO_FATAL_FAILURE(PickCombo(wizard_->cmbNomDiam[0], QString::fromLatin1(t.designation)));
        ClearAndType(wizard_->txtThreadLength, QString::fromLatin1(t.length));
        Next();
        // Next leads from step 3 straight to step 5 here, and Back from step 5 returns to step 3.
        ASSERT_EQ(Step(), 5);
    }

    // Rows of the scratch table, read on the program's connection.
    static int TableRows()
    {
        // The table name carries no schema. SQLite looks in temp before main, so rows of
        // main.ResultTable are counted only if no temporary table of that name hides them.
        return gDbConnection->Query(QStringLiteral("SELECT count(*) FROM ResultTable"))->Fields(0).toInt();
    }
    static QString HolderAnvils(const QString& holder)
    {
        // Joins the right-hand and left-hand anvil with a slash, so a holder with a dash in both
        // columns gives "-/-". An unknown holder gives an empty string, which ExpectSensibleResult
        // treats as an error.
        const RecordsetPtr rs = gDbConnection->Query(
            QStringLiteral("SELECT AnvilRH || '/' || AnvilLH FROM Holders WHERE HolderCode = ?1"), {holder});
        return rs->EOF_() ? QString() : rs->Fields(0).toString();
    }
    static bool IsAnvil(const QString& anvil)
    {
        return !gDbConnection->Query(QStringLiteral("SELECT 1 FROM Anvils WHERE AnvilCode = ?1"), {anvil})->EOF_();
    }
    void ReopenCatalogue()
    {
        // The path is taken before the connection is closed. Tests that edit StoredQueries or drop
        // a table call this afterwards, so that the search runs on a new connection to the edited
        // file.
        const QString path = gDbConnection->Path();
        gDbConnection->Close();
        gDbConnection->Open(path);
    }
    // A fresh copy of the built catalogue at path, opened.
    static void UseCatalogue(const QString& path)
    {
        // The connection is closed first because the copy may replace the very file it has open.
        gDbConnection->Close();
        ASSERT_NO_FATAL_FAILURE(CopyBuiltCatalogue(path));
        gDbConnection->Open(path);
    }

    // The combinations one search finds, as text; the wizard is back on step 1 afterwards.
    QString Answer(const Thread& t)
    {
        QStringList rows;
        SearchFor(t);
        // Without a recordset the answer stays an empty string. The peer test asserts that its
        // reference answers are not empty, so such a search cannot pass for a good one there.
        if (wizard_->m_ToolResults)
            for (RecordsetPtr r = wizard_->m_ToolResults->Clone(); !r->EOF_(); r->MoveNext())
                rows << r->Fields("Holder").toString() + u' ' + r->Fields("Insert").toString() + u' ' +
                            r->Fields("Anvil").toString();
        // Sorting makes two answers equal whenever they hold the same combinations, whatever order
        // the rows came in.
        rows.sort();
        wizard_->ResetData();
        ResetWizardControls();
        wizard_->SetWizardStep(1);
        return rows.join(u'\n');
    }

    // Every combination found: anvils that exist for holders that take them, none otherwise;
    // sensible rake flank angles; internal tools with a minimum bore inside the thread.
    void ExpectSensibleResult(bool internal)
    {
        const RecordsetPtr rs = wizard_->m_ToolResults;
        ASSERT_TRUE(rs);
        ASSERT_GT(rs->RecordCount(), 0);
        // The recordset shown by the wizard must cover the whole scratch table, with no row
        // dropped or doubled on the way.
        EXPECT_EQ(rs->RecordCount(), TableRows());
        // Upper limit for the minimum bore of internal tools, because the bar has to pass through
        // the bore before the thread is cut.
        const double minor = Number(gThreadData->MinorDiameter());
        int withAnvil = 0;
        for (RecordsetPtr r = rs->Clone(); !r->EOF_(); r->MoveNext()) {
            const QString holder = r->Fields("Holder").toString();
            const QString anvil = r->Fields("Anvil").toString();
            const QString anvils = HolderAnvils(holder);
            SCOPED_TRACE((holder + " " + r->Fields("Insert").toString() + " anvil " + anvil).toStdString());
            ASSERT_FALSE(anvils.isEmpty()) << "holder not in the catalogue";
            // A holder without anvils on either hand must come with an empty anvil field. A holder
            // that takes anvils may also have an empty one in a row; such rows are accepted but
            // not counted in withAnvil.
            if (anvils == QStringLiteral("-/-")) {
                EXPECT_TRUE(anvil.isEmpty());
            } else if (!anvil.isEmpty()) {
                EXPECT_TRUE(IsAnvil(anvil));
                ++withAnvil;
            }
            const double left = r->Fields("FlankClearanceLeft").toDouble();
            EXPECT_GT(left, 0);
            EXPECT_LT(left, 30);
            EXPECT_GT(r->Fields("Shank").toDouble(), 0);
            const double bore = r->Fields("MinBore").toDouble();
            if (internal) {
                EXPECT_GT(bore, 0);
                // The small tolerance keeps a bore equal to the minor diameter from failing
                // through rounding.
                EXPECT_LE(bore, minor + 1e-9);
            } else {
                // External tools have no bore to enter, and their rows carry 0.
                EXPECT_EQ(bore, 0);
            }
        }
        // Guards against a search that leaves the anvil empty in every row, which the checks in
        // the loop would let through.
        EXPECT_GT(withAnvil, 0) << "no combination with an anvil";
        EXPECT_TRUE(wizard_->cmdNext->isEnabled());
        EXPECT_TRUE(wizard_->cmdPreviews->isEnabled());
        EXPECT_TRUE(wizard_->m_ToolStepShown);
        EXPECT_FALSE(wizard_->ProgressBar1->isVisibleTo(wizard_));
        EXPECT_TRUE(wizard_->gridTools->isVisibleTo(wizard_));
        EXPECT_FALSE(wizard_->lblShape->isVisibleTo(wizard_));
        EXPECT_TRUE(wizard_->lblCombinations->text().contains(QString::number(rs->RecordCount())));
        // Each combination counts as either partial or full profile, so the two counters add up to
        // the number of rows.
        EXPECT_EQ(wizard_->m_CountPartial + wizard_->m_CountFull, rs->RecordCount());

        // Filter presets from the counters.
        const int coolant = wizard_->m_CountCoolant;
        // The coolant preset follows from how many rows have coolant. With 10 rows, a count of 0
        // selects "without", 10 selects "with" and disables "all", and 4 selects "all" while
        // "with" stays available.
        if (coolant == 0) {
            EXPECT_TRUE(wizard_->optWithoutCool->isChecked());
        } else if (coolant == rs->RecordCount()) {
            EXPECT_TRUE(wizard_->optWithCool->isChecked());
            EXPECT_FALSE(wizard_->optAllCool->isEnabled());
        } else {
            EXPECT_TRUE(wizard_->optAllCool->isChecked());
            EXPECT_TRUE(wizard_->optWithCool->isEnabled());
        }
        // One row in any of these five groups is enough to preset "all"; "regular" is preset only
        // when the sum is 0.
        const int special = wizard_->m_CountQPX + wizard_->m_CountCobalo + wizard_->m_CountTrivane +
                            wizard_->m_CountQ9 + wizard_->m_CountZelto;
        EXPECT_TRUE(special == 0 ? wizard_->optRegular->isChecked() : wizard_->optAll->isChecked());
        if (wizard_->m_CountCobalo == 0) {
            EXPECT_FALSE(wizard_->optCobalo->isEnabled());
        }
        EXPECT_EQ(wizard_->cmbFamily->currentIndex(), 0);
    }
};

} // namespace

TEST_F(ToolSearch, TypicalThreadsFindCombinationsWithSensibleAnvils)
{
    const Thread threads[] = {
        {2, "ISO", "2.5", "M20x2.5", "30"},
        {0, "ISO", "2.5", "M20x2.5", "20"},
        {0, "UN", "13", "1/2-13 UNC", "15"},
        {2, "BSP", "11", "G 1", "20"},
        {2, "TR", "7", "Tr 40x7", "40"},
    };
    for (const Thread& t : threads) {
        SCOPED_TRACE(t.designation + std::string(t.threadType == 0 ? " internal" : " external"));
        MsgBoxRecorder messages;
        ASSERT_NO_FATAL_FAILURE(SearchFor(t));
        ASSERT_NO_FATAL_FAILURE(ExpectSensibleResult(t.threadType == 0));
        EXPECT_TRUE(messages.messages().empty());
        // Back to step 1 for the next thread.
        wizard_->ResetData();
        ResetWizardControls();
        wizard_->SetWizardStep(1);
    }
}

TEST_F(ToolSearch, TheStiffestToolThatFitsComesFirst)
{
    // Internal: the largest bar in the bore first; a small-bore tool, whose sleeve is larger than
    // its bar, after every boring bar that fits. External: the largest shank first, as before.
    const QStringList sleeveTypes{"Micro", "Zelto", "Zelto-Steel", "Zelto-MicroStyle"};
    struct Case {
        Thread thread;
        double firstBar; // the bar in the bore (internal) or shank (external) of the first row
    };
    const Case cases[] = {
        {{0, "ISO", "2.5", "M20x2.5", "20"}, 12},
        {{0, "ISO", "1.5", "M12x1.5", "12"}, 8.5}, // a miniature head, ahead of the 8 mm bar
        {{2, "ISO", "2.5", "M20x2.5", "30"}, 32},
    };
    for (const Case& c : cases) {
        const bool internal = c.thread.threadType == 0;
        SCOPED_TRACE(c.thread.designation + std::string(internal ? " internal" : " external"));
        // Each case starts on step 1; the reset at the end of the loop body puts the wizard back
        // there.
        ASSERT_NO_FATAL_FAILURE(SearchFor(c.thread));
        QStringList types;
        QList<double> bars, shanks;
        for (RecordsetPtr r = wizard_->m_ToolResults->Clone(); !r->EOF_(); r->MoveNext()) {
            // The result row has the shank but not the bar, so the holder type and both diameters
            // are looked up in Holders for every row.
            const RecordsetPtr h = gDbConnection->Query(
                QStringLiteral("SELECT HolderType, D1, dMicro FROM Holders WHERE HolderCode = ?1"), {r->Fields("Holder")});
            ASSERT_FALSE(h->EOF_());
            const QString type = h->Fields(0).toString();
            types << type;
            shanks << r->Fields("Shank").toDouble();
            // External rows are measured by their shank. Internal rows take dMicro for a sleeve
            // type and D1 otherwise, so a sleeve's larger outer size never counts as its
            // stiffness.
            bars << (!internal ? shanks.last() : sleeveTypes.contains(type) ? h->Fields(2).toDouble() : h->Fields(1).toDouble());
        }
        ASSERT_FALSE(bars.isEmpty());
        // An exact comparison is enough, as 12, 8.5 and 32 are all exact in a double.
        EXPECT_EQ(bars.first(), c.firstBar) << types.first().toStdString();
        // Equal neighbours are allowed; only a row with a larger bar than the one before it breaks
        // the order. For internal threads this runs across the boring bars and the small-bore
        // tools alike.
        for (qsizetype i = 1; i < bars.size(); ++i) {
            EXPECT_LE(bars[i], bars[i - 1]) << "row " << i;
            if (!internal) {
                EXPECT_LE(shanks[i], shanks[i - 1]) << "row " << i;
            }
        }
        if (internal) {
            const qsizetype lastBar = types.lastIndexOf(QStringLiteral("Standard"));
            // The row count stands for "no sleeve found". The loop stops at the first sleeve, and
            // the check against bars.size() below then proves that there was one, so the order
            // test is not passed for lack of small-bore tools.
            qsizetype firstSleeve = bars.size();
            for (qsizetype i = 0; i < types.size() && firstSleeve == bars.size(); ++i)
                if (sleeveTypes.contains(types[i]))
                    firstSleeve = i;
            EXPECT_GT(firstSleeve, lastBar);
            EXPECT_LT(firstSleeve, bars.size()) << "a small-bore tool fits as well";
        }
        wizard_->ResetData();
        ResetWizardControls();
        wizard_->SetWizardStep(1);
    }
}

TEST_F(ToolSearch, PartialProfileAndStandardFamiliesAreCounted)
{
    ASSERT_NO_FATAL_FAILURE(SearchFor({2, "ISO", "1.5", "M10x1.5", "20"}));
    EXPECT_GT(wizard_->m_CountPartial, 0);
    EXPECT_GT(wizard_->m_CountFull, 0);
    const RecordsetPtr partial = wizard_->m_ToolResults->Clone();
    // Rows with '60' in Standard are the partial profile ones, so filtering on it must give the
    // same number as the counter raised during the search.
    partial->SetFilter(QStringLiteral("Standard = '60'"));
    EXPECT_EQ(partial->RecordCount(), wizard_->m_CountPartial);
}

TEST_F(ToolSearch, HiddenLineFamilyIsOfferedInExtendedModeOnly)
{
    // Each row ends with its QPX value, which lets the pattern " 11$" pick out one family. The
    // rows are sorted because the added family may shift the others in the result.
    auto families = [this] {
        QStringList rows;
        for (RecordsetPtr r = wizard_->m_ToolResults->Clone(); !r->EOF_(); r->MoveNext())
            rows << r->Fields("Holder").toString() + " " + r->Fields("Insert").toString() + " " +
                        r->Fields("QPX").toString();
        rows.sort();
        return rows;
    };
    ASSERT_NO_FATAL_FAILURE(SearchFor({2, "ISO", "2.5", "M20x2.5", "30"}));
    const QStringList normal = families();
    EXPECT_TRUE(normal.filter(QRegularExpression(" 11$")).isEmpty());

    gExtendedMode = true;
    // Searches again for the thread already entered, so extended mode is the only difference
    // between the two lists.
    wizard_->FindTools();
    const QStringList extended = families();
    const QStringList hidden = extended.filter(QRegularExpression(" 11$"));
    EXPECT_FALSE(hidden.isEmpty());
    QStringList others = extended;
    // Takes out one entry for each hidden row. Every removed text ends in " 11", so no other row
    // is lost, and the rest keeps its sorted order for the comparison with the normal list.
    for (const QString& row : hidden)
        others.removeOne(row);
    EXPECT_EQ(others, normal) << "extended mode adds the family and changes nothing else";
}

TEST_F(ToolSearch, TinyBoreFindsNothingAndOnlyBackRemains)
{
    MsgBoxRecorder messages;
    ASSERT_NO_FATAL_FAILURE(SearchFor({0, "ISO", "0.5", "M3x0.5", "6"}));
    EXPECT_EQ(TableRows(), 0);
    // Finding nothing is an ordinary outcome: it is told through this label and the tailor-made
    // picture, and no message box appears.
    EXPECT_EQ(wizard_->lblShape->text(), gTextNoToolsContactDistributor);
    EXPECT_TRUE(wizard_->lblShape->isVisibleTo(wizard_));
    EXPECT_TRUE(wizard_->imgTailorMade->isVisibleTo(wizard_));
    EXPECT_FALSE(wizard_->cmdNext->isEnabled());
    EXPECT_TRUE(wizard_->cmdPreviews->isEnabled());
    EXPECT_FALSE(wizard_->ProgressBar1->isVisibleTo(wizard_));
    EXPECT_FALSE(wizard_->gridTools->isVisibleTo(wizard_));
    EXPECT_TRUE(messages.messages().empty());
    // Going back must still work, since changing the thread is the way out of an empty result.
    Back();
    EXPECT_EQ(Step(), 3);
}

TEST_F(ToolSearch, EachSearchReplacesTheScratchTable)
{
    // Rows the file's own table holds (left there by another program) are never shown.
    gDbConnection->Execute(QStringLiteral("INSERT INTO main.ResultTable VALUES ('OLD', 1, 'OLD', '', 0, 0, "
                                          "'Standard', 'ISO', '0', 0, 0, 0, 0)"));
    ASSERT_NO_FATAL_FAILURE(SearchFor({0, "ISO", "2.5", "M20x2.5", "20"}));
    const int first = TableRows();
    ASSERT_GT(first, 0);
    // The planted row sits in main.ResultTable, while this query reads the table the search fills.
    EXPECT_TRUE(gDbConnection->Query(QStringLiteral("SELECT 1 FROM ResultTable WHERE Holder = 'OLD'"))->EOF_());
    // Counters that were not set back before the second search would add up: 5 coolant rows would
    // be reported as 10.
    const int qpx = wizard_->m_CountQPX, coolant = wizard_->m_CountCoolant, full = wizard_->m_CountFull;

    Back();
    Next();
    ASSERT_EQ(Step(), 5);
    EXPECT_EQ(TableRows(), first);
    EXPECT_EQ(wizard_->m_ToolResults->RecordCount(), first);
    EXPECT_EQ(wizard_->m_CountQPX, qpx);
    EXPECT_EQ(wizard_->m_CountCoolant, coolant);
    EXPECT_EQ(wizard_->m_CountFull, full);

    // No holder reaches that deep: the table is emptied, not left with the last result.
    Back();
    // Emptiness is checked in the table as well as on the button, because rows of the earlier
    // search would still be there if the clearing depended on finding something.
    ClearAndType(wizard_->txtThreadLength, QStringLiteral("1000"));
    Next();
    ASSERT_EQ(Step(), 5);
    EXPECT_EQ(TableRows(), 0);
    EXPECT_FALSE(wizard_->cmdNext->isEnabled());
}

TEST_F(ToolSearch, FeedDirectionChangesTheChosenHands)
{
    ASSERT_NO_FATAL_FAILURE(SearchFor({2, "ISO", "2.5", "M20x2.5", "30"}, 0));
    // The list keeps the order of the result and holds holder and anvil only, so a different hand,
    // a different anvil or another order makes it differ.
    auto holders = [this] {
        QStringList list;
        for (RecordsetPtr r = wizard_->m_ToolResults->Clone(); !r->EOF_(); r->MoveNext())
            list << r->Fields("Holder").toString() + " " + r->Fields("Anvil").toString();
        return list;
    };
    const QStringList first = holders();
    // Switches to the other of the two feed directions, whichever one row 0 of the working methods
    // had set.
    gWorkMethod->SetMethod(gWorkMethod->Method() == gTextTailToChuck ? gTextChuckToTail : gTextTailToChuck);
    wizard_->FindTools();
    const QStringList second = holders();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
}

// A search that meets a catalogue fault says so once, in the interface language, naming the
// catalogue file, and shows no answer: neither the "no tools" notice nor the previous result.
// (The search runs again on step 5, as after a unit switch.)
TEST_F(ToolSearch, CatalogueFaultFailsTheSearchWithOneMessage)
{
    // Every case gets a fresh copy of the catalogue at this same path, which undoes the damage
    // done by the case before it.
    const QString path = gDbConnection->Path();
    // Set only by the locking case; a non-null value tells the end of the loop that a lock has to
    // be released.
    sqlite3* locker = nullptr;
    QTemporaryDir empty;
    const QString savedAppPath = gAppPath;
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    // The first five faults alter the file through the program's own connection and then reopen
    // it. The last two leave the content alone and make the file unavailable.
    const Case cases[] = {
        {"a candidate query missing",
         [&] {
             gDbConnection->Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'qsGetTools_EI'"));
             ReopenCatalogue();
         }},
        {"every candidate query naming a missing column",
         [&] {
             // The queries can still be found by name, but their text now refers to a column that
             // does not exist, so they fail when SQLite prepares them and not when they are looked
             // up.
             gDbConnection->Execute(QStringLiteral(
                 "UPDATE StoredQueries SET Sql = replace(Sql, 'Standard', 'NoSuchColumn') WHERE Name LIKE 'qsGetTools%'"));
             ReopenCatalogue();
         }},
        {"a lookup of the fit check missing",
         [&] {
             gDbConnection->Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'GetAnvilSpecial'"));
             ReopenCatalogue();
         }},
        {"the result query missing",
         [&] {
             gDbConnection->Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'GetResults'"));
             ReopenCatalogue();
         }},
        {"no scratch table",
         [&] {
             // The main prefix makes sure that the table in the file is dropped and not a
             // temporary one of the same name.
             gDbConnection->Execute(QStringLiteral("DROP TABLE main.ResultTable"));
             ReopenCatalogue();
         }},
        {"the file locked by another program",
         [&] {
             // Events queued by the first search are handled now, before the lock is taken.
             QCoreApplication::processEvents(); // between two user actions
             ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &locker), SQLITE_OK);
             // EXCLUSIVE takes the lock at once, while a plain BEGIN would take none until its
             // first statement. The transaction stays open during the search and is rolled back at
             // the end of the case.
             ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         }},
        {"the file gone",
         [&] {
             // With the application path on an empty folder and the connection closed, the search
             // has no catalogue to open. The message must then name the file expected in that
             // folder.
             gAppPath = empty.path();
             gDbConnection->Close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(UseCatalogue(path));
        // A good search comes first, so that there is an earlier result which the failing one must
        // not leave on show.
        ASSERT_NO_FATAL_FAILURE(SearchFor({2, "ISO", "2.5", "M20x2.5", "30"}));
        ASSERT_GT(wizard_->m_ToolResults->RecordCount(), 0);
        ASSERT_NO_FATAL_FAILURE(c.fault());

        // Created after the good search, so only messages from the failing one are counted.
        MsgBoxRecorder messages;
        wizard_->FindTools();
        // Stops the test when there is no message, because the next line takes the first one.
        ASSERT_EQ(messages.messages().size(), 1u);
        const auto& m = messages.messages()[0];
        EXPECT_EQ(m.buttons, vb::vbCritical);
        EXPECT_TRUE(m.prompt.startsWith(GetLangText(3200))) << m.prompt.toStdString();
        // The expected path depends on the case: only the missing-file case has gAppPath on the
        // empty folder.
        EXPECT_TRUE(m.prompt.contains(gAppPath == empty.path() ? empty.filePath(kCatalogueFileName) : path))
            << m.prompt.toStdString();
        EXPECT_TRUE(m.prompt.contains(GetLangText(3201)));
        EXPECT_EQ(wizard_->lblShape->text(), GetLangText(3203));
        EXPECT_TRUE(wizard_->lblShape->isVisibleTo(wizard_));
        // The tailor-made picture belongs to the "no tools" notice, so its absence separates a
        // failed search from one that found nothing.
        EXPECT_FALSE(wizard_->imgTailorMade->isVisibleTo(wizard_));
        // The recordset is expected to exist and be empty, so it can still be asked for its count.
        EXPECT_EQ(wizard_->m_ToolResults->RecordCount(), 0);
        EXPECT_FALSE(wizard_->gridTools->isVisibleTo(wizard_));
        EXPECT_FALSE(wizard_->cmdNext->isEnabled());
        EXPECT_TRUE(wizard_->cmdPreviews->isEnabled());

        // The lock must be gone before the next case replaces the file.
        if (locker) {
            sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(locker);
            locker = nullptr;
        }
        // Also runs for cases that never changed the path; for them it assigns the same value.
        gAppPath = savedAppPath;
        Back();
        wizard_->ResetData();
        ResetWizardControls();
        wizard_->SetWizardStep(1);
    }
}

// Two programs (each with its own settings folder) search one catalogue at the same moment, many
// times, and each gets its own right answer; a third one starting meanwhile, which compacts the
// catalogue, disturbs neither. The second program is this test run again in a child process.
TEST_F(ToolSearch, TwoProgramsSearchOneCatalogueAtOnce)
{
    PatientConnections patient;
    constexpr int kRounds = 40;
    const Thread threads[] = {{2, "ISO", "2.5", "M20x2.5", "30"}, {0, "ISO", "2.5", "M20x2.5", "20"}};
    // This variable decides the role: the child process finds the shared folder in it, while in
    // the parent it is empty.
    const QString peer = qEnvironmentVariable("KZ_SEARCH_PEER_FOLDER");
    auto expected = [](const QString& folder, int i) { return folder + QStringLiteral("/expected%1.txt").arg(i); };
    // A file that cannot be read gives an empty text, which no answer with rows can match, so the
    // rounds then report wrong answers.
    auto readText = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Calls between before each round and returns the number of answers that differ. With 40
    // rounds of two threads, each program makes 80 searches.
    auto searchRounds = [&](const QStringList& answers, const std::function<void(int)>& between) {
        int wrong = 0;
        for (int round = 0; round < kRounds; ++round) {
            between(round);
            for (int i = 0; i < 2; ++i)
                wrong += Answer(threads[i]) != answers[i];
        }
        return wrong;
    };

    if (!peer.isEmpty()) {
        // The second program.
        gDbConnection->Close();
        // Leaves the fixture's own catalogue for the one in the shared folder, which the parent is
        // using too.
        gDbConnection->Open(peer + u'/' + kCatalogueFileName);
        const QStringList answers{readText(expected(peer, 0)), readText(expected(peer, 1))};
        MsgBoxRecorder messages;
        std::printf("ready\n");
        // The output goes to a pipe and would otherwise stay in the buffer, while the parent holds
        // back its own searches until it reads this word.
        std::fflush(stdout);
        EXPECT_EQ(searchRounds(answers, [](int) {}), 0);
        EXPECT_TRUE(messages.messages().empty());
        // Without this return the child would go on to start a child of its own.
        return;
    }

    QTemporaryDir shared;
    const QString catalogue = shared.filePath(kCatalogueFileName);
    ASSERT_NO_FATAL_FAILURE(UseCatalogue(catalogue));
    QStringList answers;
    for (int i = 0; i < 2; ++i) {
        // The reference answers are found while no other program uses the shared catalogue. Each
        // is written out for the child before it starts, and the QFile closes at the end of each
        // pass.
        answers << Answer(threads[i]);
        ASSERT_FALSE(answers.back().isEmpty());
        QFile f(expected(shared.path(), i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(answers.back().toUtf8());
    }
    // If both threads gave the same answer, a mix-up between searches would go unnoticed.
    ASSERT_NE(answers[0], answers[1]);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the parent's environment, so the child runs under the same settings apart
    // from its role.
    env.insert(QStringLiteral("KZ_SEARCH_PEER_FOLDER"), shared.path());
    second.setProcessEnvironment(env);
    // Error output joins the normal output, so that a failure in the child can be shown whole in
    // the parent's message.
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ToolSearch.TwoProgramsSearchOneCatalogueAtOnce")});
    ASSERT_TRUE(second.waitForStarted(120000));
    QByteArray output;
    // The text may arrive in pieces, so it is collected until the word is complete. Waiting ends
    // early when the child exits or sends nothing for 120000 ms, and the check after the loop then
    // fails with what was received.
    while (!output.contains("ready\n") && second.waitForReadyRead(120000))
        output += second.readAll();
    ASSERT_TRUE(output.contains("ready\n")) << output.toStdString();

    MsgBoxRecorder messages;
    const QString savedAppPath = gAppPath;
    const int wrong = searchRounds(answers, [&](int round) {
        // Acts once, before round 20 of 0 to 39, so searches run both before and after the
        // compaction.
        if (round != kRounds / 2)
            return;
        // A third program starts: it compacts the catalogue (unless it is in use or has nothing
        // to reclaim) and opens it.
        gAppPath = shared.path();
        QString error;
        // The outcome is deliberately not checked, since the second program may have the file in
        // use at that moment. What counts is that the answers stay right either way.
        CompactCatalogueDatabase(error);
        gAppPath = savedAppPath;
        gDbConnection->Close();
        gDbConnection->Open(catalogue);
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(messages.messages().empty());

    // A child that has already ended is not waited for, because waitForFinished returns false for
    // a process that is no longer running.
    if (second.state() != QProcess::NotRunning) {
        EXPECT_TRUE(second.waitForFinished(120000));
    }
    output += second.readAll();
    // The exit code means something only after a normal exit, so this is checked first.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    // An exit code of 0 would also come from a filter that matches no test; this line proves that
    // the child really ran one.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(ToolSearch, PartialProfileLookupThatFailsCountsTheCombinationAsFull)
{
    // Every combination raises exactly one of the two profile counters, even without the lookup.
    gDbConnection->Execute(QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'IsInsertPartial'"));
    ReopenCatalogue();
    ASSERT_NO_FATAL_FAILURE(SearchFor({2, "ISO", "1.5", "M10x1.5", "20"}));
    ASSERT_GT(TableRows(), 0);
    // The same thread gives partial profile rows in PartialProfileAndStandardFamiliesAreCounted,
    // so a count of 0 here comes from the deleted lookup and not from a lack of such inserts.
    EXPECT_EQ(wizard_->m_CountPartial, 0);
    EXPECT_EQ(wizard_->m_CountFull, wizard_->m_ToolResults->RecordCount());
}
