#pragma once
// The built catalogue, copied into a temporary program folder so a test may change rows, with the
// program's connection pointed at it and a language manager whose language a test can set.
#include "support/BuiltCatalogue.h"
#include "support/EnvScope.h"
#include "support/FakeLanguageManager.h"

class ThreadCatalogue : public BuiltCatalogueTest {
protected:
    void SetUp() override
    {
        savedManager_ = gLanguageManager;
        gLanguageManager = &language_;
        BuiltCatalogueTest::SetUp();
    }

    void TearDown() override
    {
        BuiltCatalogueTest::TearDown();
        gLanguageManager = savedManager_;
    }

    FakeLanguageManager language_;

private:
    IKZLanguageManager* savedManager_ = nullptr;
};

inline ParameterSpec Num(const char* name, int value) { return {QString::fromLatin1(name), ado::adNumeric, value}; }

// The id of the standard with this designation in the standards list; -1 when not listed.
inline int IdOf(const QString& key)
{
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("GetStandardsList"), rs);
    for (; !rs->EOF_(); rs->MoveNext())
        if (rs->Fields(0).toString() == key)
            return rs->Fields(1).toInt();
    return -1;
}
