// The real tool search over the catalogue's thread sizes: internal and external, both hands, both
// feed directions. Each size is picked as a user picks it and the search must have run on that size.
// Every accepted combination must be one a machinist can use, and every size finds a tool unless
// the catalogue data name a physical reason why none exists, true of the thread searched.
//
// KZ_SWEEP picks the sizes: "sample" (a fixed choice covering every standard), "full" (every size),
// or a number n (every n-th size of each standard). scripts/sweep.sh runs it outside the suite;
// KZ_SWEEP_REPORT=<file> writes one line per search (tools found and the thread's values);
// KZ_SWEEP_CATALOGUE=<file> sweeps that catalogue file instead of the built one.
#include "wizard/WizardFixture.h"

#include "catalogue/ThreadLookups.h"
#include "catalogue_tools/NoToolSizes.h"
#include "toolsearch/SweepSize.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <tuple>

namespace {

// The sweep the suite runs when KZ_SWEEP is not set.
constexpr const char* kDefaultSweep = "full";

// Under the address sanitizer the search runs several times slower: there the inch tooling, whose
// fit rules are the metric tooling's, is swept on the sample alone unless KZ_SWEEP says otherwise.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Each standard's sizes are split over this many tests, so that a large standard does not hold up
// a parallel run: test k takes the sizes k, k + kShards, ...
constexpr int kShards = 8;

// Sizes per standard in the sample: the smallest, the largest and evenly spread ones between.
constexpr int kSampleSizes = 3;

// Holder types whose bar enters the bore: their minimum bore must clear the bar's head.
const QStringList kBarTypes{"Standard", "Standard with clamp", "Carbide shank", "Standard for API",
                            "Standard for Coarse Pitch"};
const QStringList kSmallBoreTypes{"Micro", "Zelto", "Zelto-Steel", "Zelto-MicroStyle"};

struct Size {
    QString designation;
    double pitch = 0;
    double nominal = 0;
};

struct Combo {
    const char* hand;
    bool tailToChuck;
};
constexpr Combo kCombos[] = {{"RH", true}, {"RH", false}, {"LH", true}, {"LH", false}};

QString SweepMode(bool inchTooling)
{
    const char* env = std::getenv("KZ_SWEEP");
    if (env && *env)
        return QString::fromLatin1(env);
    return QString::fromLatin1(inchTooling && kSanitized ? "sample" : kDefaultSweep);
}

// The sizes of a standard the sweep takes, in the catalogue's order.
std::vector<Size> SweepSizes(const QString& standard, bool inchTooling)
{
    std::vector<Size> all;
    const RecordsetPtr rs = gDbConnection->Query(
        QStringLiteral("SELECT Designation, Pitch, NomDia FROM ThreadSizes WHERE Standard = ?1 ORDER BY NomDia, Pitch, "
                       "Designation"),
        {standard});
    for (; !rs->EOF_(); rs->MoveNext())
        all.push_back({rs->Fields(0).toString(), rs->Fields(1).toDouble(), rs->Fields(2).toDouble()});
    const QString mode = SweepMode(inchTooling);
    if (mode == QStringLiteral("full") || all.size() <= size_t(kSampleSizes))
        return all;
    std::vector<Size> picked;
    bool isNumber = false;
    const int every = mode.toInt(&isNumber);
    if (isNumber && every > 0) {
        for (size_t i = 0; i < all.size(); i += size_t(every))
            picked.push_back(all[i]);
        return picked;
    }
    for (int k = 0; k < kSampleSizes; ++k)
        picked.push_back(all[(all.size() - 1) * size_t(k) / size_t(kSampleSizes - 1)]);
    return picked;
}

// The thread a search ran on, as a listed reason states its figures.
struct Searched {
    double minor = 0, height = 0, helix = 0, length = 0;
    QStringList without; // "RH tail to chuck" ... : the hands and feed directions without a tool
};

// A listed reason is true of the searched thread: its figures are that thread's, and they show the
// cause (a bore below what the profile needs, a profile deeper than any insert carries, a thread
// longer than the bars reach, a helix beyond the anvils in the directions named). A thread reason
// also gives the reach, for the caller to search once more at that length.
QStringList ReasonFaults(QString reason, const Searched& t, double* reach)
{
    QStringList faults;
    auto same = [&](const QString& figure, double value, const char* what) {
        if (std::fabs(figure.toDouble() - value) > 0.006)
            faults << QStringLiteral("the reason gives %1 %2, the thread has %3").arg(QLatin1String(what), figure).arg(value);
    };
    const QRegularExpression directions(QStringLiteral("^in (.+?): "));
    if (const QRegularExpressionMatch m = directions.match(reason); m.hasMatch()) {
        if (m.captured(1).split(QStringLiteral(", ")) != t.without)
            faults << QStringLiteral("no tool in %1").arg(t.without.join(QStringLiteral(", ")));
        reason = reason.mid(m.capturedLength());
    } else if (t.without.size() != int(std::size(kCombos))) {
        faults << QStringLiteral("tools in some directions, the reason names none");
    }
    const QRegularExpression bore(QStringLiteral("^bore ([\\d.]+) mm: the smallest tool for this profile needs ([\\d.]+) mm$"));
    const QRegularExpression profile(QStringLiteral("^profile ([\\d.]+) mm deep: deeper than the deepest insert \\(([\\d.]+) mm"));
    const QRegularExpression thread(
        QStringLiteral("^thread ([\\d.]+) mm long: the bars that enter its ([\\d.]+) mm bore reach ([\\d.]+) mm$"));
    const QRegularExpression helix(QStringLiteral("^helix ([\\d.]+) deg: beyond the anvils \\(([\\d.]+) deg\\)"));
    if (const QRegularExpressionMatch m = bore.match(reason); m.hasMatch()) {
        same(m.captured(1), t.minor, "bore");
        if (t.minor >= m.captured(2).toDouble())
            faults << QStringLiteral("the bore is not below what the profile needs");
    } else if (const QRegularExpressionMatch m = profile.match(reason); m.hasMatch()) {
        same(m.captured(1), t.height, "profile");
        if (t.height <= m.captured(2).toDouble())
            faults << QStringLiteral("the profile is not deeper than the deepest insert");
    } else if (const QRegularExpressionMatch m = thread.match(reason); m.hasMatch()) {
        same(m.captured(1), t.length, "length");
        same(m.captured(2), t.minor, "bore");
        *reach = m.captured(3).toDouble();
        if (t.length <= *reach)
            faults << QStringLiteral("the thread is not longer than the bars reach");
    } else if (const QRegularExpressionMatch m = helix.match(reason); m.hasMatch()) {
        same(m.captured(1), t.helix, "helix");
        if (t.helix <= m.captured(2).toDouble())
            faults << QStringLiteral("the helix is not beyond the anvils");
    } else {
        faults << QStringLiteral("the reason names no known cause");
    }
    return faults;
}

class ToolSweep : public WizardTest, public ::testing::WithParamInterface<std::tuple<const char*, int, bool>> {
protected:
    // KZ_SWEEP_CATALOGUE=<file> sweeps another catalogue file (a copy of it), e.g. an older one.
    void SetUp() override
    {
        WizardTest::SetUp();
        const char* other = std::getenv("KZ_SWEEP_CATALOGUE");
        if (!other || !*other)
            return;
        const QString copy = catalogueDir_.path() + QStringLiteral("/other.mdb");
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(other), copy));
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        gDbConnection->Close();
        gDbConnection->Open(copy);
    }

    QString Standard() const { return QString::fromLatin1(std::get<0>(GetParam())); }
    int Shard() const { return std::get<1>(GetParam()); }
    bool InchTooling() const { return std::get<2>(GetParam()); }

    // Steps 1-3 for one side of the standard; ends on step 3.
    void StartSide(bool internal)
    {
        wizard_->SetWizardStep(1);
        wizard_->lstWorkingMethod->setCurrentRow(0);
        ASSERT_NO_FATAL_FAILURE(DefineUpToStep3(internal ? 0 : 2, Standard()));
    }

    static bool PickPitch(QComboBox* box, double pitch)
    {
        for (int i = 0; i < box->count(); ++i) {
            if (std::fabs(box->itemText(i).toDouble() - pitch) < 0.0005) {
                box->setCurrentIndex(i);
                return true;
            }
        }
        return false;
    }

    // Chooses the size and its length on step 3 in the size box the user sees (a closed list shows
    // its own box over the typed one); false when the wizard does not list the size.
    bool DefineSize(const Size& s)
    {
        if (!PickPitch(wizard_->cmbPitch, s.pitch))
            return false;
        QComboBox* box = sweep::SizeBox(wizard_);
        const int index = box->findText(s.designation);
        if (index < 0)
            return false;
        ClearAndType(wizard_->txtThreadLength, QString());
        // A closed list comes with its first size chosen: choose again, as the length was cleared.
        box->setCurrentIndex(-1);
        box->setCurrentIndex(index);
        // A length the size table does not give: one diameter of engagement, 40 mm at most.
        if (wizard_->txtThreadLength->text().trimmed().isEmpty())
            ClearAndType(wizard_->txtThreadLength, QString::number(std::clamp(s.nominal, 3.0, 40.0), 'g', 6));
        return true;
    }

    struct Checked {
        int rows = 0;
        QStringList faults;
    };

    // Every accepted row of the search now shown.
    Checked CheckRows(bool internal)
    {
        Checked out;
        const RecordsetPtr rs = wizard_->m_ToolResults;
        // No tool: the notice, and the user can only go back.
        if (wizard_->lblShape->text() == gTextNoToolsContactDistributor) {
            if (wizard_->cmdNext->isEnabled() || !wizard_->cmdPreviews->isEnabled())
                out.faults << QStringLiteral("no tool, but the step does not stop the wizard");
            return out;
        }
        if (!rs)
            return out;
        const QString std = VariantText(gAppData->Standard());
        const bool inch = ReadPitchUnit(std) == QStringLiteral("tpi");
        const double pitch = Number(gAppData->pitch());
        const double pitchMm = inch ? 25.4 / pitch : pitch;
        const double height = Number(gThreadData->ProfileHeight());
        const double minor = sweep::SearchDiameter(false);
        for (RecordsetPtr r = rs->Clone(); !r->EOF_(); r->MoveNext()) {
            ++out.rows;
            const QString holder = r->Fields("Holder").toString();
            const QString insert = r->Fields("Insert").toString();
            const QString type = r->Fields("HolderType").toString();
            const RecordsetPtr h = gDbConnection->Query(
                QStringLiteral("SELECT D1, dMicro, MinBore FROM Holders WHERE HolderCode = ?1"), {holder});
            const RecordsetPtr i = gDbConnection->Query(
                QStringLiteral("SELECT IsPartial, Pitch, PitchRangeMM, PitchRangeTPI, IC, Minbore FROM Inserts WHERE "
                               "InsertCode = ?1"),
                {insert});
            const QString what = holder + QLatin1Char(' ') + insert + QLatin1Char(' ');
            if (h->EOF_() || i->EOF_()) {
                out.faults << what + QStringLiteral("not in the catalogue");
                continue;
            }
            if (internal) {
                const double bore = r->Fields("MinBore").toDouble();
                const double head = kSmallBoreTypes.contains(type) ? h->Fields(1).toDouble() : h->Fields(0).toDouble();
                if (bore > minor + 1e-9)
                    out.faults << what + QStringLiteral("min bore %1 above the minor diameter %2").arg(bore).arg(minor);
                // The maker's minimum bore, as the catalogue states it, not as the search reports it.
                const double stated = std::max(i->Fields(5).toDouble(), h->Fields(2).toDouble());
                if (stated > minor + 1e-9)
                    out.faults << what + QStringLiteral("offered for a %1 bore, the catalogue's minimum is %2")
                                             .arg(minor)
                                             .arg(stated);
                if (bore < stated - 1e-9)
                    out.faults << what + QStringLiteral("shows min bore %1, the catalogue's is %2").arg(bore).arg(stated);
                if (kBarTypes.contains(type) && bore <= head)
                    out.faults << what + QStringLiteral("min bore %1 not above the bar's head %2").arg(bore).arg(head);
                // The tip reaches past the head's side further than the profile is deep, so the
                // head clears the minor diameter at full depth.
                if (head > 0 && bore - head <= height)
                    out.faults << what + QStringLiteral("tip reaches %1 past the head, the profile is %2 deep")
                                             .arg(bore - head)
                                             .arg(height);
            }
            if (i->Fields(0).toInt() == 1) {
                double lo = 0, hi = 0, tmany = 0, tfew = 0;
                const QStringList mm = i->Fields(2).toString().split(QLatin1Char('-'));
                const QStringList tpi = i->Fields(3).toString().split(QLatin1Char('-'));
                if (mm.size() == 2 && tpi.size() == 2) {
                    lo = mm[0].toDouble(), hi = mm[1].toDouble(), tmany = tpi[0].toDouble(), tfew = tpi[1].toDouble();
                }
                // Both spans hold the pitch, up to the 0.0001 mm the millimetre span is written to.
                const double tol = 1e-4 + 1e-9;
                if (!(lo - tol <= pitchMm && pitchMm <= hi + tol && tmany > 0 && tfew > 0 &&
                      25.4 / tmany - tol <= pitchMm && pitchMm <= 25.4 / tfew + tol))
                    out.faults << what + QStringLiteral("pitch %1 mm outside %2 mm or %3 tpi")
                                             .arg(pitchMm)
                                             .arg(i->Fields(2).toString(), i->Fields(3).toString());
            } else if (std::fabs(i->Fields(1).toDouble() - pitch) > 0.0005) {
                out.faults << what + QStringLiteral("made for pitch %1, not %2").arg(i->Fields(1).toDouble()).arg(pitch);
            }
            // A laydown insert's cutting corner stands half its inscribed circle from that circle; a
            // deeper profile would run into the insert's seat.
            const QString ic = i->Fields(4).toString();
            if (ic.contains(QLatin1Char('/'))) {
                const QStringList f = ic.split(QLatin1Char('/'));
                const double icMm = 25.4 * f[0].toDouble() / f[1].toDouble();
                if (height > icMm / 2 + 1e-9)
                    out.faults << what + QStringLiteral("profile %1 deeper than half the insert's %2 mm").arg(height).arg(icMm);
            }
        }
        return out;
    }

    void Report(const QString& line)
    {
        const char* path = std::getenv("KZ_SWEEP_REPORT");
        if (!path || !*path)
            return;
        QFile f(QString::fromLocal8Bit(path));
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((line + QLatin1Char('\n')).toUtf8());
    }
};

TEST_P(ToolSweep, EveryAcceptedToolFitsAndEverySizeFindsOne)
{
    const QHash<QString, QString> noTool = NoToolSizes();
    gToolingIsInch = InchTooling() ? 1 : 0;
    const std::vector<Size> all = SweepSizes(Standard(), InchTooling());
    ASSERT_FALSE(all.empty());
    std::vector<Size> sizes;
    for (size_t i = size_t(Shard()); i < all.size(); i += kShards)
        sizes.push_back(all[i]);
    if (sizes.empty())
        return;
    QStringList faults;
    int searches = 0;
    for (bool internal : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(StartSide(internal));
        for (const Size& s : sizes) {
            const QString side = internal ? QStringLiteral("I") : QStringLiteral("E");
            const QString key = NoToolKey(Standard(), s.designation, side, InchTooling());
            if (!DefineSize(s)) {
                faults << key + QStringLiteral(": not offered by the wizard");
                continue;
            }
            MsgBoxRecorder messages;
            Next();
            if (Step() != 5) {
                faults << key + QStringLiteral(": the wizard stays on step %1").arg(Step());
                wizard_->SetWizardStep(3);
                continue;
            }
            for (const QString& f : sweep::SizeFaults(s.designation))
                faults << key + QStringLiteral(": ") + f;
            Searched searched;
            for (const Combo& c : kCombos) {
                gAppData->SetRightLeft(QString::fromLatin1(c.hand));
                gWorkMethod->SetMethod(c.tailToChuck ? gTextTailToChuck : gTextChuckToTail);
                wizard_->FindTools();
                ++searches;
                const Checked checked = CheckRows(internal);
                const QString direction = QLatin1String(c.hand) + (c.tailToChuck ? QStringLiteral(" tail to chuck")
                                                                                 : QStringLiteral(" chuck to tail"));
                const QString label = key + QLatin1Char(' ') + direction;
                for (const QString& f : checked.faults)
                    faults << label + QStringLiteral(": ") + f;
                if (checked.rows == 0)
                    searched.without << direction;
                Report(QStringList{Standard(), s.designation, side + (InchTooling() ? QStringLiteral("\tInch") : QStringLiteral("\tMetric")),
                                   QLatin1String(c.hand),
                                   c.tailToChuck ? QStringLiteral("TC") : QStringLiteral("CT"),
                                   QString::number(checked.rows),
                                   QString::number(sweep::SearchDiameter(true)), QString::number(sweep::SearchDiameter(false)),
                                   QString::number(Number(gThreadData->ProfileHeight())),
                                   QString::number(Number(gThreadData->HelixAngle())),
                                   QString::number(Number(gAppData->threadLength()))}
                           .join(QLatin1Char('\t')));
            }
            if (!messages.messages().empty())
                faults << key + QStringLiteral(": the search showed a message");
            searched.minor = sweep::SearchDiameter(false);
            searched.height = Number(gThreadData->ProfileHeight());
            searched.helix = Number(gThreadData->HelixAngle());
            searched.length = Number(gAppData->threadLength());
            double reach = 0;
            if (noTool.contains(key)) {
                for (const QString& f : ReasonFaults(noTool.value(key), searched, &reach))
                    faults << key + QStringLiteral(": listed (%1), but ").arg(noTool.value(key)) + f;
            } else if (!searched.without.isEmpty()) {
                faults << key + QStringLiteral(": no tool in ") + searched.without.join(QStringLiteral(", "));
            }
            gAppData->SetRightLeft(QStringLiteral("RH"));
            gWorkMethod->SetMethod(gTextTailToChuck);
            Back();
            if (Step() != 3)
                wizard_->SetWizardStep(3);
            // A thread the bars do not reach finds tools when no longer than they reach.
            if (reach > 0) {
                ClearAndType(wizard_->txtThreadLength, QString::number(reach));
                Next();
                ++searches;
                if (Step() != 5 || CheckRows(internal).rows == 0)
                    faults << key + QStringLiteral(": no tool either for a thread %1 mm long").arg(reach);
                Back();
                if (Step() != 3)
                    wizard_->SetWizardStep(3);
            }
        }
    }
    RecordProperty("searches", searches);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults in " << searches << " searches:\n  "
                                  << faults.mid(0, 60).join(QStringLiteral("\n  ")).toStdString();
}

// Every standard with a size table; the first test checks that the list is the catalogue's.
const char* const kStandards[] = {"ISO", "UN",   "BSW",  "BSP",   "BSPT", "NPT",    "NPTF", "PG",  "NPS",
                                  "RD",  "RD20400", "SAGE", "BBUT", "ABUT", "UNJ", "MJ",   "TR",  "ACME",
                                  "STACME", "API", "APIRD", "BUT", "OTTM", "VAM", "ELC"};

INSTANTIATE_TEST_SUITE_P(Standards, ToolSweep,
                         ::testing::Combine(::testing::ValuesIn(kStandards), ::testing::Range(0, kShards), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int, bool>>& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_Inch" : "_Metric");
                         });

class ToolSweepStandards : public WizardTest {};

TEST_F(ToolSweepStandards, TheSweepTakesEveryStandardWithSizes)
{
    QStringList expected;
    for (const char* s : kStandards)
        expected << QString::fromLatin1(s);
    QStringList found;
    const RecordsetPtr rs =
        gDbConnection->Query(QStringLiteral("SELECT DISTINCT Standard FROM ThreadSizes ORDER BY Standard"));
    for (; !rs->EOF_(); rs->MoveNext())
        found << rs->Fields(0).toString();
    expected.sort();
    EXPECT_EQ(found, expected);
}

} // namespace
