// CalcDiameters on the built catalogue with fuzzed standard key, side, designation, pitch, pitch
// unit, diameter, length and starts; then the number of passes and the partial-profile depth that
// read what it kept. A call that ends normally gives finite, non-negative diameters, depth and
// helix angle (at most 90 degrees) and a pre-drill diameter equal to the minor one that belongs
// to it; a call that raises an error has written no output; only the three families that work
// out a thread length write one. The diameters, profile height, helix angle and adjusted major
// diameter of every parallel family worked out by formula, and the end diameters, profile height,
// helix angle and thread length of the tapered families but BUT, OTTM and H90 (from their catalogue
// rows), equal the standards' formulas, written here once more from the standards' tables (a taper
// in inches per foot as IPF / 24 on the radius, the pipe threads at 1 deg 47 min).
#include "FuzzSupport.h"

#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "calc/clsCalculator.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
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

constexpr double kPi = 3.14159265358979; // the calculator's pi

// What the formulas of a parallel family give for one side (no clamping of negative values).
struct Parallel {
    double A = 0, E = 0, M = 0, h = 0;
    bool setsA = false;   // else the adjusted major diameter stays as it was
    double majorAfter;    // the caller's nominal diameter after the call
};

double TrClearance(double p)
{
    if (p > 0 && p <= 1.999999)
        return 0.15;
    if (p >= 2 && p <= 5.999999)
        return 0.25;
    if (p >= 6 && p <= 13.999999)
        return 0.5;
    return p >= 14 ? 1.0 : 0;
}

double AcmeClearance(double p)
{
    return p <= 2.539999 ? 0.254 : p >= 2.54 ? 0.508 : 0;
}

// The British buttress allowance by threads per inch, for a pitch text of digits only; false for
// any other text (its reading depends on the conversion rules of the pitch box).
bool BbutAllowance(const QString& pitch, double& allowance)
{
    if (pitch.isEmpty() || pitch.size() > 4 || !std::all_of(pitch.begin(), pitch.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int n = pitch.toInt();
    const double inch = n == 4 ? 0.0078 : n == 6 ? 0.0061 : n == 8 ? 0.0055 : n == 10 ? 0.0051 : n == 12 ? 0.0047
        : n == 16 ? 0.0043 : n == 20 ? 0.0040 : 0;
    allowance = inch * 25.4;
    return true;
}

// The formula of a parallel family; false for the catalogue families, the tapered ones and unknown keys.
bool ParallelFormula(const QString& key, bool internal, double D, double P, const QString& pitch, Parallel& x)
{
    const double H = 0.5 * P / std::tan(kPi / 6);             // 60 degree fundamental triangle
    const double HW = 0.5 * P / std::tan(27.5 * kPi / 180);    // 55 degree
    const double unAllowance = 2 * ((P / 16) / std::cos(kPi / 6) - std::tan(kPi / 6) * P / 16);
    x.majorAfter = D;
    auto set = [&x](double a, bool setsA, double e, double m, double h) {
        x.A = a;
        x.setsA = setsA;
        x.E = e;
        x.M = m;
        x.h = h;
    };
    if (key == "ISO" || key == "UN") {
        if (!internal) {
            const double m = D - 2 * (17.0 / 24) * H;
            set(D, true, D - 0.75 * H, m, (D - m) / 2);
        } else {
            const double a = key == "ISO" ? (1 / std::cos(kPi / 6) - std::tan(kPi / 6)) * (P / 8) + D : unAllowance + D;
            const double m = D - 1.25 * H;
            set(a, true, D - 2 * (0.625 * H - 0.25 * H), m, (a - m) / 2);
        }
    } else if (key == "BSW") {
        const double m = D - (4.0 / 3) * HW;
        set(D, true, D - (2.0 / 3) * HW, m, (D - m) / 2);
    } else if (key == "NPS") {
        const double a = 0.062 * P, b = 0.033 * P, c = 0.5 * a / (std::cos(kPi / 6) * std::cos(kPi / 6));
        const double h = (H - b) - c;
        const double adj = 2 * (a - c) + D;
        set(adj, internal, (D - H) + 2 * b, (internal ? adj : D) - 2 * h, h);
    } else if (key == "UNJ") {
        if (!internal) {
            set(0, false, D - 0.75 * H, D - (4.0 / 3) * H, (2.0 / 3) * H);
        } else {
            const double a = unAllowance + D, m = D - (9.0 / 8) * H;
            set(a, true, D - 0.75 * H, m, (a - m) / 2);
        }
    } else if (key == "MJ") {
        const double e = D - 0.64952 * P;
        if (!internal) {
            const double m = e - 0.50518 * P;
            set(0, false, e, m, (D - m) / 2);
        } else {
            const double a = 0.07216878 * P + D, m = D - 0.97428 * P;
            set(a, true, e, m, (a - m) / 2);
        }
    } else if (key == "RD") {
        set(0.1 * P + D, true, D - 0.5 * P, D - (internal ? 0.9 : 1.0) * P, 0.5 * P);
    } else if (key == "RD20400") {
        const double a = 0.1 * P + D;
        set(a, internal, (D - 1.1 * P) + 0.6 * P, (internal ? a : D) - 1.1 * P, 0.55 * P);
    } else if (key == "SAGE") {
        if (!internal)
            set(0, false, D - 0.75 * P, D - 2 * 0.86777 * P, 0.86777 * P);
        else
            set(0, false, D - 0.75 * P + std::sqrt(P) * 0.31758, D - 1.5 * P, 0.75 * P);
    } else if (key == "BBUT") {
        double allowance = 0;
        if (!BbutAllowance(pitch, allowance))
            return false;
        const double d = internal ? D : D - allowance;
        set(0, false, d - 0.4 * P, d - 2 * 0.50586 * P, 0.50586 * P);
    } else if (key == "ABUT") {
        if (!internal) {
            const double d = D - (std::sqrt(P / 25.4) * 0.0173 + std::pow(D / 25.4, 1.0 / 3) * 0.002) * (2.0 / 3) * 25.4;
            set(0, false, d - 0.6 * P, d - 2 * 0.66271 * P, 0.66271 * P);
            x.majorAfter = d;
        } else {
            set(0, false, D - 0.6 * P, D - 1.2 * P, 0.66271 * P);
            x.majorAfter = 0.12542 * P + D;
        }
    } else if (key == "TR") {
        const double ac = TrClearance(P);
        const double m = internal ? D - P + (D == 11 && P == 3 ? 0.1 : 0) : D - 2 * (0.5 * P + ac);
        set(2 * ac + D, true, D - 0.5 * P, m, 0.5 * P + ac);
        if (internal)
            x.majorAfter = 2 * ac + D;
    } else if (key == "ACME" || key == "STACME") {
        const double c = AcmeClearance(P);
        const bool stub = key == "STACME";
        const double e = stub ? D - 0.3 * P - (internal ? 0 : std::sqrt(D / 25.4) * 0.2032)
                              : D - 0.5 * P - (internal ? 0 : std::sqrt(D / 25.4) * 0.1524);
        const double m = stub ? D - 0.6 * P - (internal ? 0 : c) : D - P - (internal ? 0 : c);
        const double h = stub ? ((internal ? c + D : D) - m) / 2 : 0.5 * c + 0.5 * P;
        set(c + D, true, e, m, h);
    } else {
        return false;
    }
    return true;
}

// A number of the catalogue row; NaN when there is no row, the column is Null or holds text.
double RowNumber(const RecordsetPtr& rs, const char* column)
{
    if (!rs || rs->EOF_())
        return std::nan("");
    const QVariant v = rs->Fields(QString::fromLatin1(column));
    bool ok = false;
    const double d = v.isNull() || v.typeId() == QMetaType::QString ? 0 : v.toDouble(&ok);
    return ok ? d : std::nan("");
}

// The end diameters of a tapered family, as its procedure leaves them (no clamping).
struct TaperEnds {
    double majorLarge = 0, effLarge = 0, minorLarge = 0, majorSmall = 0, effSmall = 0, minorSmall = 0;
    double h = 0;
    double t = 0;         // radial change per unit of length
    double helixBase = 0; // the effective diameter the helix angle is taken from (0: no helix)
    bool writesLength = false;
    double length = 0;    // the thread length worked out, where one is
};

// A number of the row where a missing value counts as 0; NaN for a text.
double RowNumberOrZero(const RecordsetPtr& rs, const char* column)
{
    if (!rs || rs->EOF_() || rs->Fields(QString::fromLatin1(column)).isNull())
        return 0;
    return RowNumber(rs, column);
}

constexpr double kPipeTaper = 1 + 47.0 / 60; // degrees, BSPT and NPT

bool Finish(TaperEnds& x, bool helixFromSmallEnd);

// The ends of a taper from the diameters at one plane: the small end `down` below it, the large
// end `up` above it.
void SetEnds(TaperEnds& x, double major, double eff, double minor, double down, double up)
{
    x.majorSmall = major - down;
    x.effSmall = eff - down;
    x.minorSmall = minor - down;
    x.majorLarge = major + up;
    x.effLarge = eff + up;
    x.minorLarge = minor + up;
}

// The tapered families from their catalogue rows (all but BUT, OTTM and H90); false for other keys
// and for rows that lack a value. appLength is the application's thread length.
bool TaperedFormula(const QString& key, bool external, double D, double length, double appLength, double P,
                    const QString& tei, const QString& pitch, const QString& nts, TaperEnds& x)
{
    auto row = [&](RecordsetPtr& rs) {
        OpenStandardData(rs, key, tei, pitch, nts);
        return rs && !rs->EOF_();
    };
    RecordsetPtr rs;
    if (key == "VAM") {
        if (D == 0 || length == 0 || tei.isEmpty() || pitch.isEmpty())
            return true; // no row is asked for: zeros
        if (!row(rs))
            return false;
        x.h = RowNumber(rs, "HightProfile");
        x.t = RowNumber(rs, "IPF") / 24;
        SetEnds(x, D, D - x.h, D - 2 * x.h, 2 * x.t * length, 0);
    } else if (key == "ELC") {
        if (tei.isEmpty() || pitch.isEmpty() || nts.isEmpty())
            return true;
        if (!row(rs))
            return false;
        const double taperLength = pitch == "5" ? 107.1499 : pitch == "6" ? 85.05 : 0;
        x.t = RowNumber(rs, "IPF") / 24;
        x.h = RowNumber(rs, external ? "ELCthreadHightEX" : "ELCthreadHightIN");
        const double minor = RowNumber(rs, external ? "ELCH" : "ELCI");
        const double toPitch = RowNumber(rs, external ? "ELCMinor2PitchEX" : "ELCMinor2PitchIN");
        SetEnds(x, minor + 2 * x.h, minor + 2 * toPitch, minor, 2 * x.t * taperLength, 0);
    } else if (key == "API") {
        if (!row(rs))
            return false;
        const double C = RowNumber(rs, "ApiC"), H = RowNumber(rs, "HeightNotTrunc");
        const double crest = RowNumber(rs, "CrestTruncation"), root = RowNumber(rs, "RootTruncation");
        x.t = RowNumber(rs, "IPF") / 24;
        x.h = RowNumber(rs, "HightProfile");
        const double collar = 2 * RowNumber(rs, "ApiColarIN") * x.t;
        const double toSmall = 2 * RowNumber(rs, external ? "ApiLPC" : "ApiLBT") * x.t;
        // The pin's crest meets the box's root: the truncations swap with the side.
        const double major = C + H - 2 * (external ? crest : root);
        const double minor = C - H + 2 * (external ? root : crest);
        SetEnds(x, major + collar, C + collar, minor + collar, toSmall, 0);
    } else if (key == "APIRD") {
        if (!row(rs))
            return false;
        const double HP = RowNumber(rs, "HightProfile"), E1 = RowNumber(rs, "ApiRDE1");
        const double major = E1 + RowNumber(rs, "HeightNotTrunc") - 2 * RowNumber(rs, "CrestTruncation");
        const double minor = major - 2 * HP;
        x.t = RowNumber(rs, "IPF") / 24;
        const double L1 = RowNumber(rs, "ApiRDL1"), J = RowNumber(rs, "ApiRDJ"), L2 = RowNumber(rs, "ApiRDL2");
        if (external) {
            // From the small end, L1 before the reference plane, over L2 to the large end.
            const double down = 2 * L1 * x.t;
            SetEnds(x, major - down, E1 - down, minor - down, 0, 2 * L2 * x.t);
            x.helixBase = x.effSmall;
        } else {
            SetEnds(x, major, E1, minor, 2 * (L1 + J) * x.t, 2 * J * x.t);
            x.helixBase = x.effLarge;
        }
        x.h = HP;
        return !std::isnan(HP + E1 + major + x.t + L1 + J + L2) && Finish(x, false);
    } else if (key == "BSPT" || key == "NPT" || key == "NPTF") {
        const bool bspt = key == "BSPT";
        row(rs);
        const char* const columns[] = {"Length", "FitAllowance", "Do", "NPTMajDia", "NPTEffDia", "NPMinDia",
                                       "NPTL3", "NPTHandEng", "NPTeffLen", "HightProfile"};
        double v[10];
        for (int i = bspt ? 0 : 3; i < (bspt ? 3 : 10); ++i) {
            v[i] = RowNumberOrZero(rs, columns[i]);
            if (std::isnan(v[i]))
                return false;
            if (v[i] == 0)
                return true; // nothing is written, the length included
        }
        x.t = std::tan(kPipeTaper * kPi / 180);
        const double TL = appLength;
        if (bspt) {
            const double L = v[0], F = v[1], Do = v[2];
            const double H = P / 2 / std::tan(27.5 * kPi / 180);
            const double E = Do - (2.0 / 3) * H, m = Do - (4.0 / 3) * H;
            x.h = (Do - m) / 2;
            x.writesLength = true;
            x.length = L + F;
            double down = 0, up = 0;
            if (!external) {
                if (TL >= L + F)
                    x.length = TL;
                down = 2 * TL * x.t; // the large end is the gauge plane
            } else if (TL != 0 || TL >= L + F) {
                x.length = TL;
                down = 2 * L * x.t;
                up = 2 * (TL - L) * x.t;
            }
            SetEnds(x, Do, E, m, down, up);
        } else {
            const double major = v[3], E = v[4], minor = v[5], L3 = v[6], L1 = v[7], Le = v[8];
            x.h = v[9];
            double down = 0, up = 0;
            if (!external && (TL != 0 || TL >= L1 + L3)) {
                x.writesLength = true;
                x.length = TL;
                down = 2 * (TL - L1) * x.t;
                up = 2 * L1 * x.t;
            } else if (external && (TL != 0 || TL >= Le)) {
                x.writesLength = true;
                x.length = TL;
                up = 2 * TL * x.t; // the reference plane is the small end
            }
            SetEnds(x, major, E, minor, down, up);
        }
        x.helixBase = x.effSmall;
        return Finish(x, false);
    } else {
        return false;
    }
    return Finish(x, true);
}

// Checks the values of a row were all numbers; the helix comes from the small end unless the
// procedure chose its own.
bool Finish(TaperEnds& x, bool helixFromSmallEnd)
{
    if (helixFromSmallEnd)
        x.helixBase = x.effSmall;
    for (double v : {x.majorLarge, x.effLarge, x.minorLarge, x.majorSmall, x.effSmall, x.minorSmall, x.h, x.t})
        if (std::isnan(v))
            return false;
    return true;
}

// The size of a value for a tolerance; what is not finite does not count.
double Magnitude(double v)
{
    return std::isfinite(v) ? std::fabs(v) : 0;
}

// Negative and not-a-number results come out as 0.
double Clamped(double v)
{
    return std::isnan(v) || v < 0 ? 0 : v;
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

    const double majorIn = major;
    const QString pitchIn = pitch;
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

    // A parallel family worked out by formula gives what its formula gives.
    Parallel x;
    const bool chain = tei == gTextInternal || tei == gTextExternal;
    if (pitchMm != 0 && chain && ParallelFormula(standard, tei == gTextInternal, majorIn, pitchMm, pitchIn, x)) {
        const double helix = x.E != 0 ? (180 / kPi) * std::atan((starts * pitchMm) / (x.E * kPi)) : 0;
        const double scale = 1e-9 * (1 + Magnitude(majorIn) + Magnitude(pitchMm));
        // An effective diameter that cancels to about 0 leaves the helix to the last bits of rounding.
        const bool helixWellPosed = std::fabs(x.E) > scale;
        const struct {
            int out;
            double expected;
        } expect[] = {{0, Clamped(x.M)}, {1, Clamped(x.E)}, {2, Clamped(x.h)}, {4, Clamped(helix)},
                      {5, Clamped(x.setsA ? x.A : 0)}};
        for (const auto& e : expect)
            if (std::isfinite(e.expected) && (e.out != 4 || helixWellPosed))
                KZ_FUZZ_CHECK(kzfuzz::Close(out[e.out], e.expected, 1e-9, scale),
                              call + ": " + kNames[e.out] + " = " + Show(out[e.out]) + ", the formula gives " + Show(e.expected));
        if (std::isfinite(x.majorAfter))
            KZ_FUZZ_CHECK(kzfuzz::Close(major, x.majorAfter, 1e-12, scale),
                          call + ": nominal diameter after the call " + Show(major) + ", expected " + Show(x.majorAfter));
    }

    // A tapered family from its catalogue row gives what its formula gives; a typed length puts the
    // small end that length below the large end.
    TaperEnds ends;
    bool fromRow = false;
    if (pitchMm != 0 && chain) {
        try {
            fromRow = TaperedFormula(standard, tei == gTextExternal, majorIn, length, appLength, pitchMm, tei, pitch,
                                     nts, ends);
        } catch (const DbError&) {
        }
    }
    if (fromRow) {
        const double helix =
            ends.helixBase != 0 ? (180 / kPi) * std::atan((starts * pitchMm) / (ends.helixBase * kPi)) : 0;
        const double shift = 2 * length * ends.t;
        const double scale = 1e-9 * (1 + Magnitude(ends.majorLarge) + Magnitude(shift) + Magnitude(majorIn));
        const bool helixWellPosed = ends.helixBase == 0 || std::fabs(ends.helixBase) > scale;
        if (typed) {
            ends.majorSmall = ends.majorLarge - shift;
            ends.effSmall = ends.effLarge - shift;
            ends.minorSmall = ends.minorLarge - shift;
        }
        const struct {
            int out;
            double expected;
        } expect[] = {{2, Clamped(ends.h)},          {6, Clamped(ends.minorLarge)}, {7, Clamped(ends.effLarge)},
                      {8, Clamped(ends.majorLarge)}, {9, Clamped(ends.minorSmall)}, {10, Clamped(ends.effSmall)},
                      {11, Clamped(ends.majorSmall)}, {4, Clamped(helix)}};
        for (const auto& e : expect)
            if (std::isfinite(e.expected) && (e.out != 4 || helixWellPosed))
                KZ_FUZZ_CHECK(kzfuzz::Close(out[e.out], e.expected, 1e-9, scale),
                              call + ": " + kNames[e.out] + " = " + Show(out[e.out]) + ", the formula gives " + Show(e.expected));
        if (ends.writesLength)
            KZ_FUZZ_CHECK(calcLength == ends.length, call + ": thread length " + Show(calcLength) + ", expected " + Show(ends.length));
        else
            KZ_FUZZ_CHECK(Untouched(calcLength), call + ": wrote a thread length " + Show(calcLength));
    }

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
