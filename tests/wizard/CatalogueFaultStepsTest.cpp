// Catalogue faults met while the user moves between the wizard's steps or changes a choice: one
// message per action.
#include "wizard/WizardFixture.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>

namespace {

class CatalogueFaultSteps : public WizardTest {
protected:
    void ReopenCatalogue()
    {
        const QString path = gDbConnection->Path();
        gDbConnection->Close();
        gDbConnection->Open(path);
    }
    void Sql(const char* sql) { gDbConnection->Execute(QString::fromLatin1(sql)); }
};

TEST_F(CatalogueFaultSteps, EachFailedStepChangeShowsOneMessage)
{
    const QString path = gDbConnection->Path();
    sqlite3* locker = nullptr;
    // Next from a complete step 3; checks that cannot read the catalogue keep step 3, a search
    // that cannot read it shows step 5 with its notice.
    struct Case {
        const char* name;
        int step;
        std::function<void()> fault;
    };
    const Case cases[] = {
        {"the file locked by another program", 3,
         [&] {
             QCoreApplication::processEvents(); // between two user actions
             ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &locker), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         }},
        {"a column missing", 3,
         [&] {
             Sql("UPDATE StoredQueries SET Sql = replace(Sql, 'Standard', 'NoSuchColumn')");
             ReopenCatalogue();
         }},
        {"the lookups missing", 3,
         [&] {
             Sql("DELETE FROM StoredQueries WHERE Name NOT LIKE 'qsGetTools%'");
             ReopenCatalogue();
         }},
        {"a column of the search's queries missing", 5,
         [&] {
             Sql("UPDATE StoredQueries SET Sql = replace(Sql, 'Standard', 'NoSuchColumn') "
                 "WHERE Name LIKE 'qsGetTools%'");
             ReopenCatalogue();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(CopyBuiltCatalogue(path));
        ReopenCatalogue();
        wizard_->ResetData();
        ResetWizardControls();
        wizard_->SetWizardStep(1);
        ASSERT_NO_FATAL_FAILURE(DefineIsoM20());
        ASSERT_NO_FATAL_FAILURE(c.fault());

        MsgBoxRecorder messages;
        Next();
        ASSERT_EQ(messages.messages().size(), 1u);
        const auto& m = messages.messages()[0];
        EXPECT_EQ(m.buttons, vb::vbCritical);
        EXPECT_TRUE(m.prompt.startsWith(GetLangText(3200))) << m.prompt.toStdString();
        EXPECT_TRUE(m.prompt.contains(path)) << m.prompt.toStdString();
        EXPECT_TRUE(m.prompt.contains(GetLangText(3210))) << m.prompt.toStdString();
        ASSERT_EQ(Step(), c.step);
        if (c.step == 5) {
            EXPECT_EQ(wizard_->lblShape->text(), GetLangText(3203));
            EXPECT_FALSE(wizard_->cmdNext->isEnabled());
            EXPECT_EQ(wizard_->m_ToolResults->RecordCount(), 0);
        }
        // Back stays possible, with one message at most.
        messages.clear();
        Back();
        EXPECT_EQ(Step(), c.step == 5 ? 3 : 2); // step 4 has no page of its own
        EXPECT_LE(messages.messages().size(), 1u);

        // Choosing another standard reads the catalogue again: one message for the choice, and
        // no "no tools" notice for pitches that could not be read.
        if (c.step == 3) {
            messages.clear();
            QListWidget* standards = wizard_->lstStandard;
            standards->setCurrentRow((standards->currentRow() + 1) % standards->count());
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_TRUE(messages.messages()[0].prompt.startsWith(GetLangText(3200)));
        }
        if (locker) {
            sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(locker);
            locker = nullptr;
        }
    }
}

} // namespace
