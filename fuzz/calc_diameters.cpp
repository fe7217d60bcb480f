// CalcDiameters on the built catalogue with fuzzed standard key, side, designation, pitch, pitch
// unit, diameter, length and starts; then the number of passes and the partial-profile depth that
// read what it kept. A call that ends normally gives finite, non-negative diameters, depth and
// helix angle (at most 90 degrees) and a pre-drill diameter equal to the minor one that belongs
// to it; a call that raises an error has written no output; only the three families that work
// out a thread length write one.
#include "FuzzSupport.h"

#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/modDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using kzfuzz::Show;

const std::vector<QString> kKeys = {
    "ISO",  "UN",    "BSW",  "BSP",    "BSPT", "NPT",  "NPTF", "PG",  "NPS", "RD",  "RD20400", "SAGE", "BBUT", "ABUT",
    "UNJ",  "MJ",    "TR",   "ACME",   "STACME", "API", "APIRD", "BUT", "OTTM", "VAM", "ELC",   "H90",  "iso",  "W"};
const QStringList kTapered = {"BSPT", "NPT", "NPTF", "API", "APIRD", "BUT", "OTTM", "VAM", "ELC", "H90"};
const QStringList kWritesLength = {"BSPT", "NPT", "NPTF"};
// Families whose catalogue lookups may raise a database error to the caller.
const QStringList kMayRaiseDbError = {"BSPT", "NPT", "NPTF", "API", "BUT", "OTTM", "VAM", "ELC", "H90", "BSP", "PG"};

struct Size {
    QString standard, designation, unit;
    double pitch = 0, nominal = 0;
};

std::vector<Size> g_sizes;
std::unique_ptr<QTemporaryDir> g_dir;

void Init()
{
    g_dir = std::make_unique<QTemporaryDir>(kzfuzz::ScratchTemplate());
    const QString copy = g_dir->path() + QStringLiteral("/KZCNCGen.mdb");
    if (!QFile::copy(kzfuzz::ProgramDir() + QStringLiteral("/KZCNCGen.mdb"), copy)) {
        std::fprintf(stderr, "no built catalogue in %s\n", qPrintable(kzfuzz::ProgramDir()));
        std::abort();
    }
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    gDbConnection = new DbConnection;
    gDbConnection->Open(copy);
    gTextInternal = QStringLiteral("INTERNAL");
    gTextExternal = QStringLiteral("EXTERNAL");
    auto rs = gDbConnection->Query(QStringLiteral(
        "SELECT t.Standard, t.Designation, t.Pitch, t.NomDia, s.PitchUnit FROM ThreadSizes t "
        "LEFT JOIN Standards s ON s.Designation = t.Standard ORDER BY t.Standard, t.Pitch, t.Designation"));
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        g_sizes.push_back({rs->Fields(0).toString(), rs->Fields(1).toString(),
                           rs->Fields(4).isNull() ? QStringLiteral("mm") : rs->Fields(4).toString(),
                           rs->Fields(2).toDouble(), rs->Fields(3).toDouble()});
    if (g_sizes.empty())
        std::abort();
}

constexpr double kUntouched = -777.25; // no output can be negative

bool Untouched(double v)
{
    return std::memcmp(&v, &kUntouched, sizeof v) == 0;
}

void Run(const uint8_t* data, size_t size)
{
    kzfuzz::Input in(data, size);
    SetDecimalSeparatorForTesting(QString(in.Bool() ? "," : "."));
    const Size& row = g_sizes[static_cast<size_t>(in.IntIn(0, static_cast<int64_t>(g_sizes.size()) - 1))];
    const uint8_t mode = in.Byte();

    bool typed = in.Bool();
    double length = (mode & 1) ? in.Number() : static_cast<double>(in.IntIn(0, 400));
    QString tei = in.OneOf({QStringLiteral("EXTERNAL"), QStringLiteral("INTERNAL"), QStringLiteral("External"), QString()});
    QString standard = (mode & 2) ? in.OneOf(kKeys) : row.standard;
    QString nts = (mode & 4) ? in.Text(24) : row.designation;
    double major = (mode & 8) ? in.Number() : row.nominal;
    QString pitch = (mode & 16) ? in.Text(24) : CStr(row.pitch);
    QString unit = (mode & 32) ? in.OneOf({QStringLiteral("mm"), QStringLiteral("tpi"), QStringLiteral("in"), QStringLiteral("Inch")})
                               : row.unit;
    int16_t starts = (mode & 64) ? static_cast<int16_t>(in.IntIn(INT16_MIN, INT16_MAX)) : static_cast<int16_t>(in.IntIn(1, 8));
    // The application's thread length is a number read from a box: never NaN or infinite.
    const double appLengthRead = in.Number();
    const double appLength = std::isfinite(appLengthRead) ? appLengthRead : 0;
    const double radius = (mode & 128) ? in.Number() : static_cast<double>(in.IntIn(0, 500)) / 1000;

    const std::string call = Show(standard) + " " + Show(tei) + " " + Show(nts) + " D=" + Show(major) + " P=" + Show(pitch)
        + " " + Show(unit) + " starts=" + std::to_string(starts) + " L=" + Show(length) + " app L=" + Show(appLength)
        + (typed ? " typed" : "");

    clsCalculator calc;
    calc.ApplicationThreadLength = [appLength] { return appLength; };
    double out[12];
    std::fill(std::begin(out), std::end(out), kUntouched);
    double calcLength = kUntouched;
    bool raised = false;
    try {
        calc.CalcDiameters(typed, length, tei, standard, nts, major, pitch, unit, starts, out[0], out[1], out[2], out[3],
                           out[4], out[5], out[6], out[7], out[8], out[9], out[10], out[11], calcLength);
    } catch (const VbError& e) {
        raised = true;
        KZ_FUZZ_CHECK(e.Number() == kVbErrInvalidCall || e.Number() == kVbErrOverflow,
                      call + ": error " + std::to_string(e.Number()));
    } catch (const DbError& e) {
        raised = true;
        KZ_FUZZ_CHECK(kMayRaiseDbError.contains(standard), call + ": database error " + e.what());
    }
    static const char* const kNames[] = {"minor", "effective", "profile", "predrill", "helix", "adjusted",
                                         "minorLarge", "effLarge", "majorLarge", "minorSmall", "effSmall", "majorSmall"};
    if (raised) {
        for (int i = 0; i < 12; ++i)
            KZ_FUZZ_CHECK(Untouched(out[i]), call + ": raised an error but wrote " + kNames[i]);
        KZ_FUZZ_CHECK(Untouched(calcLength), call + ": raised an error but wrote the length");
        return;
    }
    for (int i = 0; i < 12; ++i)
        KZ_FUZZ_CHECK(std::isfinite(out[i]) && out[i] >= 0, call + ": " + kNames[i] + " = " + Show(out[i]));
    // Up to 90 degrees; the shortened pi of the formulas takes a vertical helix a hair beyond.
    KZ_FUZZ_CHECK(out[4] <= 90 + 1e-9, call + ": helix " + Show(out[4]));
    const bool tapered = kTapered.contains(standard);
    KZ_FUZZ_CHECK(out[3] == (tapered ? out[9] : out[0]), call + ": pre-drill " + Show(out[3]));
    if (!kWritesLength.contains(standard))
        KZ_FUZZ_CHECK(Untouched(calcLength), call + ": wrote a thread length " + Show(calcLength));
    else
        KZ_FUZZ_CHECK(Untouched(calcLength) || std::isfinite(calcLength), call + ": thread length " + Show(calcLength));
    const double pitchMm = calc.PitchMm();
    KZ_FUZZ_CHECK(std::isfinite(pitchMm), call);
    if (pitchMm == 0)
        for (int i = 0; i < 12; ++i)
            KZ_FUZZ_CHECK(i == 5 || out[i] == 0, call + ": no pitch, yet " + kNames[i] + " = " + Show(out[i]));

    // The number of passes follows its regression on the kept pitch, or is an overflow beyond 16 bits.
    const struct {
        const char* type;
        double a, b, c;
    } kPasses[] = {{"Regular", 0.0301, 1.8236, 4.1988}, {"QPX", 0.1179, 0.7788, 2.9639}, {"M", -0.1403, 4.0012, 4.7313}};
    for (const auto& p : kPasses) {
        const double x = 2 * pitchMm;
        const double expected = std::trunc(p.a * std::pow(x, 2) + p.b * x + p.c) + 1;
        try {
            const int16_t n = calc.CalculateNumberOfPasses(QString::fromLatin1(p.type));
            KZ_FUZZ_CHECK(n == expected, call + ": " + p.type + " passes " + std::to_string(n));
        } catch (const VbError& e) {
            KZ_FUZZ_CHECK(e.Number() == kVbErrOverflow && !(expected >= -32768 && expected <= 32767),
                          call + ": " + p.type + " passes raised " + std::to_string(e.Number()));
        }
    }
    KZ_FUZZ_CHECK(calc.CalculateNumberOfPasses(QStringLiteral("regular")) == 1, call);

    // The partial-profile depth of sane inputs is a number.
    const double before = calc.PartialProfileHeight();
    const double depth = calc.CalculatePartialProfileHeight(tei, standard, major, pitch, unit, radius);
    const bool sane = std::fabs(major) < 1e6 && std::fabs(radius) < 1e3 && std::fabs(pitchMm) < 1e6;
    if (sane)
        KZ_FUZZ_CHECK(std::isfinite(depth), call + ": partial depth " + Show(depth));
    const bool covered = (tei == gTextInternal || tei == gTextExternal)
        && (standard == QLatin1String("ISO") || standard == QLatin1String("UN") || standard == QLatin1String("BSW")
            || standard == QLatin1String("BSP"));
    if (!covered)
        KZ_FUZZ_CHECK(std::memcmp(&depth, &before, sizeof depth) == 0, call + ": an uncovered case changed the depth");
}

} // namespace

KZ_FUZZ_TARGET(calc_diameters, Init, Run);
