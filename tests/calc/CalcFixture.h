#pragma once
// Shared helpers of the calculator tests: a small catalogue file with exactly the rows a case
// needs (and a log of the stored queries that ran), the built catalogue, and a call of
// CalcDiameters with named inputs and outputs.
#include "calc/clsCalculator.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>

// Gives the tests access to the calculator's private allowance and clearance tables.
class CalculatorProbe {
public:
    explicit CalculatorProbe(clsCalculator& c) : c_(c) {}
    double BBUTAllowance(const QString& pitch) { return c_.CalcBBUTAllowance(pitch); }
    double ABUTAllowance(double P, double D) { return c_.CalcABUTAllowance(P, D); }
    double TRClearance(double P) { return c_.GetTRClearance(P); }
    double ACMEClearance(double P) { return c_.GetACMEClearance(P); }

private:
    clsCalculator& c_;
};

namespace calctest {

// Sets the cached EXTERNAL/INTERNAL texts as an English interface holds them.
void UseEnglishTexts();

// Opens gDbConnection on the small test catalogue (created once per run). A tapered row is found
// by its designation; "IsStandardTaper" knows every key of the calculator.
void UseFixtureCatalogue();
// The same catalogue without any taper-data query, so that running one fails.
void UseCatalogueWithoutTaperQueries();
// Opens gDbConnection on the built catalogue; false when it is not there.
bool UseBuiltCatalogue();
// Each stored query of the test catalogue that ran since the last ClearQueryLog, as
// "name|std|EIVal|pitch".
const QStringList& QueryLog();
void ClearQueryLog();

struct ThreadIn {
    bool typed = false;
    double length = 0;
    QString tei = QStringLiteral("EXTERNAL");
    QString standard = QStringLiteral("ISO");
    QString nts;
    double major = 0;
    QString pitch;
    QString unit = QStringLiteral("mm");
    int16_t starts = 1;
};

struct ThreadOut {
    double minor = 0, eff = 0, profile = 0, predrill = 0, helix = 0, adj = 0;
    double minorLarge = 0, effLarge = 0, majorLarge = 0, minorSmall = 0, effSmall = 0, majorSmall = 0;
    double calcLength = 0;
    // The by-reference inputs as the call left them.
    double majorAfter = 0, lengthAfter = 0;
    QString pitchAfter;
};

// Every output starts at `preset`, calcLength at `calcLengthIn`.
ThreadOut Calc(clsCalculator& c, const ThreadIn& in, double preset = 0, double calcLengthIn = 0);

} // namespace calctest
