// clsCalculator: diameters of the tapered and oil-country standards from their catalogue rows.
#include "calc/CalcMath.h"
#include "calc/clsCalculator.h"

#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"

#include <QMetaType>
#include <cmath>

using calc::kPi;

namespace {

constexpr int kVbErrInvalidUseOfNull = 94;

// BSPT and NPT use 1 deg 47 min whatever the catalogue says.
constexpr double kPipeHalfTaperAngle = 1 + 47.0 / 60;

// A column of the current row as a number. No row, an unknown column, Null or a text that is not
// a number throw, so a procedure can stop at the first value it cannot use.
double Column(const RecordsetPtr& rs, const char* name)
{
    // A null pointer gets its own DbError here, before the dereference below; callers that catch
    // std::exception treat it like an unreadable column.
    if (!rs)
        throw DbError("No record set");
    const QVariant v = rs->Fields(QString::fromLatin1(name));
    if (v.isNull())
        throw VbError(kVbErrInvalidUseOfNull, "Invalid use of Null");
    if (v.typeId() == QMetaType::QString)
        return CDbl(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw VbError(kVbErrTypeMismatch, "Type mismatch");
    return d;
}

// The same, but a value that cannot be read counts as 0 (BSPT and NPT read on past it).
double ColumnOrZero(const RecordsetPtr& rs, const char* name)
{
    // A missing record set, a Null and a real 0 all come back as 0, so callers can refuse all of
    // them with one test against 0.
    try {
        return Column(rs, name);
    } catch (const std::exception&) {
        return 0;
    }
}

// The comparison is exact, and callers use their internal-thread branch for every other text, not
// just for the internal one.
bool IsExternalText(const QString& TEI)
{
    return TEI == gTextExternal;
}

} // namespace

// Works from the pitch diameter E1 at a reference plane, builds the major and minor diameters
// there, then moves all three along the taper to both ends. PitchMm and numStarts serve only the
// helix angle. Outputs are assigned as the steps succeed, so a column that fails late leaves the
// earlier results in place and the rest at the caller's values.
void clsCalculator::CalcAPIRDDiameters(bool& /*bIsUserTypedNomDiameter*/, double& HalfTaperAngle,
                                       QString& TStandard, QString& TEI, QString& TPitch, double& PitchMm,
                                       QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                                       double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                                       double& MajorDiaSmall, double& ProfileHeight, int16_t& numStarts,
                                       double& HelixAngle)
{
    // Any failure, the query's own included, ends this one quietly.
    try {
        RecordsetPtr rs;
        OpenStandardData(rs, TStandard, TEI, TPitch, NTS);

        const double HP = Column(rs, "HightProfile");
        const double H = Column(rs, "HeightNotTrunc");
        const double E1 = Column(rs, "ApiRDE1");
        // H is the sharp profile height, half of it on each side of the pitch line, so a diameter
        // gains a whole H and loses the truncation twice. With E1 = 100, H = 2, truncation 0.3 and
        // HP = 1.4, Dmaj is 101.4 and Dmin is 98.6.
        const double Dmaj = E1 + H - 2 * Column(rs, "CrestTruncation");
        const double Dmin = Dmaj - 2 * HP;

        HalfTaperAngle = calc::HalfTaperFromIPF(Column(rs, "IPF"));
        // t is the change in radius per unit of axial length, which is why each diameter shift
        // below carries a factor of 2.
        const double t = calc::TanDeg(HalfTaperAngle);

        const double L1 = Column(rs, "ApiRDL1");
        const double J = Column(rs, "ApiRDJ");
        const double L2 = Column(rs, "ApiRDL2");

        if (IsExternalText(TEI)) {
            // The small end lies L1 before the reference plane and the large end L2 beyond the
            // small end, not beyond the plane. With L1 = 50, L2 = 70 and t = 0.03125, the small
            // end is E1 - 3.125 and the large end E1 + 1.25.
            EffDiaSmall = E1 - 2 * L1 * t;
            MinorDiaSmall = Dmin - 2 * L1 * t;
            MajorDiaSmall = Dmaj - 2 * L1 * t;
            // A zero diameter skips the helix calculation, and HelixAngle then keeps the caller's
            // value.
            if (EffDiaSmall != 0)
                HelixAngle = calc::HelixDegrees(numStarts, PitchMm, EffDiaSmall);
            EffDiaLarge = EffDiaSmall + 2 * L2 * t;
            MajorDiaLarge = MajorDiaSmall + 2 * L2 * t;
            MinorDiaLarge = MinorDiaSmall + 2 * L2 * t;
        } else {
            // For an internal thread the plane lies between the ends: the small end is L1 + J away
            // on one side and the large end J on the other, so the ends are L1 + 2J apart.
            const double s = 2 * (L1 + J) * t;
            const double g = 2 * J * t;
            EffDiaSmall = E1 - s;
            MinorDiaSmall = Dmin - s;
            MajorDiaSmall = Dmaj - s;
            EffDiaLarge = E1 + g;
            MinorDiaLarge = Dmin + g;
            MajorDiaLarge = Dmaj + g;
            // The internal helix angle is taken at the large end, whereas the external branch
            // takes it at the small end.
            if (EffDiaLarge != 0)
                HelixAngle = calc::HelixDegrees(numStarts, PitchMm, EffDiaLarge);
        }
        ProfileHeight = HP;
    } catch (const std::exception&) {
    }
}

// Derives the profile from PitchMm and the gauge diameter Do, then shifts it along the taper by
// the application's thread length. The query runs outside any try block, so an exception from it
// reaches the caller, while unreadable columns only lead to the early return.
void clsCalculator::CalcBSPTDiameters(bool& IsInternal, double& HalfTaperAngle, QString& TStandard,
                                      QString& TEI, QString& TPitch, double& PitchMm, int16_t& numStarts,
                                      QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                                      double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                                      double& MajorDiaSmall, double& ProfileHeight, double& HelixAngle,
                                      double& calcLength)
{
    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);

    const double L = ColumnOrZero(rs, "Length");
    const double F = ColumnOrZero(rs, "FitAllowance");
    const double Do = ColumnOrZero(rs, "Do");
    // Nothing has been assigned to the diameters, angles or length yet, so a row without these
    // values leaves the caller's results untouched.
    if (L == 0 || F == 0 || Do == 0)
        return;

    const double t = calc::TanDeg(kPipeHalfTaperAngle);
    const double TL = AppThreadLength();

    // 55 deg profile at the gauge plane.
    const double H = PitchMm / 2 / std::tan(27.5 * kPi / 180);
    // The thread depth is two thirds of the sharp height H, with the pitch line halfway down. For
    // PitchMm = 2.309, H is about 2.218, so E = Do - 1.479, m = Do - 2.957 and the radial depth h
    // is 1.479.
    const double E = Do - 2 * (1.0 / 3) * H;
    const double m = Do - 2 * (2.0 / 3) * H;
    const double h = (Do - m) / 2;

    // This is the length reported unless a branch below replaces it with TL.
    calcLength = L + F;

    if (!IsInternal) {
        double g = 0;
        double s = 0;
        // The gauge plane sits L from the small end, so s covers L and g the remaining TL - L.
        // With L = 10 and TL = 16, s is about 0.623 and g about 0.374, together the taper over 16.
        // A TL shorter than L makes g negative, putting the large end below the gauge diameter. A
        // TL of 0 leaves both shifts at 0, so the two ends are equal.
        if (TL >= L + F || TL != 0) {
            calcLength = TL;
            g = 2 * (TL - L) * t;
            s = 2 * L * t;
        }
        MajorDiaSmall = Do - s;
        EffDiaSmall = E - s;
        MinorDiaSmall = m - s;
        MajorDiaLarge = Do + g;
        EffDiaLarge = E + g;
        MinorDiaLarge = m + g;
    } else {
        // The large end of an internal thread is the gauge plane.
        if (TL >= L + F)
            calcLength = TL;
        // The whole taper over TL is taken off the gauge diameters; a TL of 0 makes both ends
        // equal.
        const double s = 2 * TL * t;
        MajorDiaSmall = Do - s;
        EffDiaSmall = E - s;
        MinorDiaSmall = m - s;
        MajorDiaLarge = Do;
        EffDiaLarge = E;
        MinorDiaLarge = m;
    }

    ProfileHeight = h;
    // Both thread kinds use the small end here, and a zero diameter resets the angle to 0 rather
    // than keeping the caller's value.
    if (EffDiaSmall != 0)
        HelixAngle = calc::HelixDegrees(numStarts, PitchMm, EffDiaSmall);
    else
        HelixAngle = 0;
    HalfTaperAngle = kPipeHalfTaperAngle;
}

// Unlike the BSPT calculation, the three reference diameters and the profile height are read from
// the row, and PitchMm enters only the helix angle. The row gives the diameters at one plane; the
// branches differ in where that plane lies along the thread.
void clsCalculator::CalcNPTDiameters(bool& IsInternal, double& HalfTaperAngle, QString& TStandard,
                                     QString& TEI, QString& TPitch, double& PitchMm, int16_t& numStarts,
                                     QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                                     double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                                     double& MajorDiaSmall, double& ProfileHeight, double& HelixAngle,
                                     double& calcLength)
{
    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);

    const double Dmaj = ColumnOrZero(rs, "NPTMajDia");
    const double E = ColumnOrZero(rs, "NPTEffDia");
    const double Dmin = ColumnOrZero(rs, "NPMinDia");
    const double L3 = ColumnOrZero(rs, "NPTL3");
    const double L1 = ColumnOrZero(rs, "NPTHandEng");
    const double Le = ColumnOrZero(rs, "NPTeffLen");
    const double HP = ColumnOrZero(rs, "HightProfile");
    // One zero among the seven values ends the calculation before any result is assigned, even
    // when the branch to be taken would not use that value.
    if (Dmaj == 0 || E == 0 || Dmin == 0 || L3 == 0 || L1 == 0 || Le == 0 || HP == 0)
        return;

    const double t = calc::TanDeg(kPipeHalfTaperAngle);
    const double TL = AppThreadLength();

    if (IsInternal) {
        double s = 0;
        double g = 0;
        // The catalogue plane lies L1 from the large end, so g covers L1 and s the remaining TL -
        // L1, which turns negative when TL is shorter than L1. A TL of 0 applies no taper and
        // leaves calcLength as the caller passed it.
        if (TL >= L1 + L3 || TL != 0) {
            calcLength = TL;
            s = 2 * (TL - L1) * t;
            g = 2 * L1 * t;
        }
        MajorDiaSmall = Dmaj - s;
        EffDiaSmall = E - s;
        MinorDiaSmall = Dmin - s;
        MajorDiaLarge = Dmaj + g;
        EffDiaLarge = E + g;
        MinorDiaLarge = Dmin + g;
    } else {
        // The reference plane is the small end of an external thread.
        double g = 0;
        // With the small end fixed at the catalogue diameters, the full length TL counts towards
        // the large end. For TL = 20, g is about 1.245.
        if (TL >= Le || TL != 0) {
            calcLength = TL;
            g = 2 * TL * t;
        }
        MajorDiaSmall = Dmaj;
        EffDiaSmall = E;
        MinorDiaSmall = Dmin;
        MajorDiaLarge = Dmaj + g;
        EffDiaLarge = E + g;
        MinorDiaLarge = Dmin + g;
    }

    ProfileHeight = HP;
    if (EffDiaSmall != 0)
        HelixAngle = calc::HelixDegrees(numStarts, PitchMm, EffDiaSmall);
    else
        HelixAngle = 0;
    HalfTaperAngle = kPipeHalfTaperAngle;
}

// Finds the diameters at the reference plane, moves them out to the large end, and then goes back
// over the thread length to the small end. A query exception reaches the caller, but a failed
// column is swallowed. The columns for the diameters are read before the first assignment, so a
// failure among them changes no result.
void clsCalculator::CalcAPIDiameters(bool& /*bIsUserTypedNomDiameter*/, double& HalfTaperAngle,
                                     QString& TStandard, QString& TEI, QString& TPitch, double& /*PitchMm*/,
                                     QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                                     double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                                     double& MajorDiaSmall, double& ProfileHeight)
{
    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);
    try {
        const double C = Column(rs, "ApiC");
        const double H = Column(rs, "HeightNotTrunc");
        const double angle = calc::HalfTaperFromIPF(Column(rs, "IPF"));
        const double t = calc::TanDeg(angle);

        // c is the diameter gained between the reference plane and the large end; both thread
        // kinds use the same distance.
        const double c = 2 * Column(rs, "ApiColarIN") * t;
        double e = 0;
        double Dmin = 0;
        double Dmaj = 0;
        if (IsExternalText(TEI)) {
            e = 2 * Column(rs, "ApiLPC") * t;
            // The root of an external thread is at its minor diameter and the crest at its major;
            // for an internal thread they swap places, and so do the two truncation columns below.
            Dmin = C - H + 2 * Column(rs, "RootTruncation");
            Dmaj = H + C - 2 * Column(rs, "CrestTruncation");
        } else {
            e = 2 * Column(rs, "ApiLBT") * t;
            Dmin = C - H + 2 * Column(rs, "CrestTruncation");
            Dmaj = H + C - 2 * Column(rs, "RootTruncation");
        }

        MajorDiaLarge = Dmaj + c;
        EffDiaLarge = C + c;
        MinorDiaLarge = Dmin + c;
        // e spans the whole thread, so it is subtracted from the large end and not from the
        // reference diameters. With C = 100, c = 1 and e = 4, the pitch diameter is 101 at the
        // large end and 97 at the small end.
        MajorDiaSmall = MajorDiaLarge - e;
        EffDiaSmall = EffDiaLarge - e;
        MinorDiaSmall = MinorDiaLarge - e;

        // This column is read after the diameters are assigned, so if it fails they stay new while
        // the height and the angle keep the caller's values.
        ProfileHeight = Column(rs, "HightProfile");
        HalfTaperAngle = angle;
    } catch (const std::exception&) {
    }
}

void clsCalculator::CalcBUTDiameters(double& HalfTaperAngle, QString& TStandard, QString& TEI,
                                     QString& TPitch, double& /*PitchMm*/, QString& NTS, double& EffDiaLarge,
                                     double& EffDiaSmall, double& MinorDiaLarge, double& MinorDiaSmall,
                                     double& MajorDiaLarge, double& MajorDiaSmall, double& ProfileHeight,
                                     double& TThreadLength)
{
    // An incomplete selection clears the six diameters without a query; the angle, height and
    // thread length stay as they were.
    if (TStandard.isEmpty() || TEI.isEmpty() || TPitch.isEmpty() || NTS.isEmpty()) {
        EffDiaLarge = EffDiaSmall = MinorDiaLarge = MinorDiaSmall = MajorDiaLarge = MajorDiaSmall = 0;
        return;
    }

    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);
    try {
        // The thread length is an output here, computed from the row and handed back before the
        // remaining columns are read.
        const double Ls = Column(rs, "BUTL7") + Column(rs, "BUTJh") - Column(rs, "BUTJ");
        TThreadLength = Ls;

        const double HP = Column(rs, "HightProfile");
        const double E7 = Column(rs, "BUTE7");
        HalfTaperAngle = calc::HalfTaperFromIPF(Column(rs, "IPF"));
        const double t = calc::TanDeg(HalfTaperAngle);

        // The factor 25.4 turns BUTA from inches into millimetres before it is subtracted. A
        // negative difference puts the large end below E7.
        const double g = 2 * t * (Column(rs, "BUTg") - 25.4 * Column(rs, "BUTA"));
        const double s = 2 * t * Ls;

        // HP is the radial height, with half of it on each side of the pitch line, so it is added
        // to or taken from a diameter once. E7 = 100 and HP = 1.5 give 101.5 and 98.5 before the
        // taper shift.
        MajorDiaLarge = E7 + HP + g;
        MinorDiaLarge = E7 - HP + g;
        EffDiaLarge = E7 + g;
        MajorDiaSmall = E7 + HP - s;
        MinorDiaSmall = E7 - HP - s;
        EffDiaSmall = E7 - s;
        ProfileHeight = HP;

        // This replaces the six diameters just computed, but the columns read above must still be
        // readable, since a failure there jumps past this block.
        if (TStandard == QLatin1String("OTTM")) {
            // OTTM keeps its reference distances in millimetres, from the large end.
            const double A = IsExternalText(TEI) ? Column(rs, "BUTg") : Column(rs, "BUTA");
            const double TL = AppThreadLength();
            EffDiaLarge = E7 + 2 * A * t;
            MajorDiaLarge = EffDiaLarge + HP;
            MinorDiaLarge = EffDiaLarge - HP;
            // A of the length TL lies towards the large end and TL - A towards the small end, so
            // the ends differ by 2 * TL * t. TThreadLength still holds the length derived from the
            // row.
            EffDiaSmall = E7 - 2 * (TL - A) * t;
            MajorDiaSmall = EffDiaSmall + HP;
            MinorDiaSmall = EffDiaSmall - HP;
        }
    } catch (const std::exception&) {
    }
}

// TMajorDia is taken as the major diameter at the large end, and TThreadLength sets how far the
// taper runs down from it. Both are inputs, and TEI only goes to the query: external and internal
// threads share the same arithmetic.
void clsCalculator::CalcVAMDiameters(double& HalfTaperAngle, double& TMajorDia, double& TThreadLength,
                                     QString& TStandard, QString& TEI, QString& TPitch, double& /*PitchMm*/,
                                     QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                                     double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                                     double& MajorDiaSmall, double& ProfileHeight)
{
    if (TMajorDia == 0 || TThreadLength == 0 || TEI.isEmpty() || TStandard.isEmpty() || TPitch.isEmpty()) {
        EffDiaLarge = EffDiaSmall = MinorDiaLarge = MinorDiaSmall = MajorDiaLarge = MajorDiaSmall = 0;
        return;
    }

    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);
    try {
        const double HP = Column(rs, "HightProfile");
        HalfTaperAngle = calc::HalfTaperFromIPF(Column(rs, "IPF"));
        const double t = calc::TanDeg(HalfTaperAngle);
        const double s = 2 * t * TThreadLength;

        MajorDiaLarge = TMajorDia;
        MinorDiaLarge = TMajorDia - 2 * HP;
        // The pitch line is halfway down the profile. A major diameter of 100 with HP = 1.5 gives
        // a pitch diameter of 98.5 and a minor of 97.
        EffDiaLarge = TMajorDia - HP;
        MajorDiaSmall = MajorDiaLarge - s;
        MinorDiaSmall = MinorDiaLarge - s;
        EffDiaSmall = EffDiaLarge - s;
        ProfileHeight = HP;
    } catch (const std::exception&) {
    }
}

void clsCalculator::CalcELCDiameters(double& HalfTaperAngle, QString& TStandard, QString& TEI,
                                     QString& TPitch, double& /*PitchMm*/, QString& NTS, double& EffDiaLarge,
                                     double& EffDiaSmall, double& MinorDiaLarge, double& MinorDiaSmall,
                                     double& MajorDiaLarge, double& MajorDiaSmall, double& ProfileHeight,
                                     double& /*TThreadLength*/)
{
    // Axial taper length by the exact pitch text.
    double Lt = 0;
    // Any other text, even "5.0", leaves Lt at 0, and the small end then gets the same diameters
    // as the large end.
    if (TPitch == QLatin1String("5"))
        Lt = 107.1499;
    else if (TPitch == QLatin1String("6"))
        Lt = 85.05;

    if (TStandard.isEmpty() || TEI.isEmpty() || TPitch.isEmpty() || NTS.isEmpty()) {
        EffDiaLarge = EffDiaSmall = MinorDiaLarge = MinorDiaSmall = MajorDiaLarge = MajorDiaSmall = 0;
        return;
    }

    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);
    try {
        HalfTaperAngle = calc::HalfTaperFromIPF(Column(rs, "IPF"));
        const double t = calc::TanDeg(HalfTaperAngle);

        double HT = 0;
        double X = 0;
        double M = 0;
        if (IsExternalText(TEI)) {
            HT = Column(rs, "ELCthreadHightEX");
            X = Column(rs, "ELCH");
            M = Column(rs, "ELCMinor2PitchEX");
        } else {
            HT = Column(rs, "ELCthreadHightIN");
            X = Column(rs, "ELCI");
            M = Column(rs, "ELCMinor2PitchIN");
        }

        const double s = 2 * t * Lt;
        // X is the minor diameter at the large end, while HT and M are radial heights above it and
        // so count twice. X = 100, HT = 2 and M = 0.9 give a major diameter of 104 and a pitch
        // diameter of 101.8.
        MajorDiaLarge = X + 2 * HT;
        EffDiaLarge = X + 2 * M;
        MinorDiaLarge = X;
        MajorDiaSmall = MajorDiaLarge - s;
        EffDiaSmall = EffDiaLarge - s;
        MinorDiaSmall = MinorDiaLarge - s;
        ProfileHeight = HT;
    } catch (const std::exception&) {
    }
}

// TMajorDia belongs to a different end for each thread kind: the small end of an external thread,
// the large end of an internal one. The taper is therefore added in one branch and subtracted in
// the other. There is no check for zero inputs; a TThreadLength of 0 gives equal ends.
void clsCalculator::CalcH90Diameters(double& HalfTaperAngle, double& TMajorDia, double& TThreadLength,
                                     QString& TStandard, QString& TEI, QString& TPitch, double& /*PitchMm*/,
                                     QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                                     double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                                     double& MajorDiaSmall, double& ProfileHeight)
{
    RecordsetPtr rs;
    OpenStandardData(rs, TStandard, TEI, TPitch, NTS);
    try {
        HalfTaperAngle = calc::HalfTaperFromIPF(Column(rs, "IPF"));
        const double t = calc::TanDeg(HalfTaperAngle);
        const double s = 2 * t * TThreadLength;
        const double D = TMajorDia;

        double HT = 0;
        if (IsExternalText(TEI)) {
            HT = Column(rs, "H90threadHeightEX");
            const double K = Column(rs, "H90MajorToPitchEX");
            // K is the diametral step from major to pitch line and HT the radial thread height,
            // so the minor diameter lies 2 x HT below the major (not below the pitch line).
            EffDiaSmall = D - K;
            MajorDiaSmall = D;
            MinorDiaSmall = D - 2 * HT;
            EffDiaLarge = EffDiaSmall + s;
            MajorDiaLarge = MajorDiaSmall + s;
            MinorDiaLarge = MinorDiaSmall + s;
        } else {
            HT = Column(rs, "H90threadHeightIN");
            const double K = Column(rs, "H90MajorToPitchIN");
            MajorDiaLarge = D;
            MinorDiaLarge = D - 2 * HT;
            EffDiaLarge = D - 2 * HT + 2 * K;
            MajorDiaSmall = MajorDiaLarge - s;
            MinorDiaSmall = MinorDiaLarge - s;
            EffDiaSmall = EffDiaLarge - s;
        }
        // The height is assigned last, so a failed height or pitch column leaves it and the
        // diameters unchanged, although HalfTaperAngle is already new.
        ProfileHeight = HT;
    } catch (const std::exception&) {
    }
}
