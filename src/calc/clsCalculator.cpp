// clsCalculator: the object, CalcDiameters and the parallel-thread formulas.
#include "calc/clsCalculator.h"
#include "calc/CalcMath.h"

#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "catalogue/ThreadLookups.h"

#include <cmath>
#include <limits>

using calc::kPi;

// Turns a thread's standard, side, pitch and major diameter into its diameters, profile height,
// helix angle and predrill hole. CalcDiameters clears the result members, converts the pitch to
// millimetres and takes one of two routes: parallel threads are worked out in its first switch, by
// formula or from the catalogue, and tapered ones go to a procedure per family that fills the
// large-end and small-end members. The results gather in those members, have invalid values
// replaced and are copied to the caller's variables last. The members are shared working storage,
// so calls on the same object must not overlap.
clsCalculator* gCalculator = nullptr;

namespace {

// Standard keys of the dispatch, in the order the chains test them.
enum class Std {
    None, ISO, UN, BSW, BSP, BSPT, NPT, NPTF, PG, NPS, RD, RD20400, SAGE, BBUT, ABUT, UNJ, MJ, TR,
    ACME, STACME, API, APIRD, BUT, OTTM, VAM, ELC, H90
};

// Turns the standard's text into a value the two switches can test. The texts differ from one
// another, so at most one entry matches and the order of the table does not affect the result.
Std KeyOf(const QString& key)
{
    // Exact comparison: "iso" is not "ISO".
    static const struct {
        const char* text;
        Std id;
    } keys[] = {
        {"ISO", Std::ISO},     {"UN", Std::UN},       {"BSW", Std::BSW},   {"BSP", Std::BSP},
        {"BSPT", Std::BSPT},   {"NPT", Std::NPT},     {"NPTF", Std::NPTF}, {"PG", Std::PG},
        {"NPS", Std::NPS},     {"RD", Std::RD},       {"RD20400", Std::RD20400},
        {"SAGE", Std::SAGE},   {"BBUT", Std::BBUT},   {"ABUT", Std::ABUT}, {"UNJ", Std::UNJ},
        {"MJ", Std::MJ},       {"TR", Std::TR},       {"ACME", Std::ACME}, {"STACME", Std::STACME},
        {"API", Std::API},     {"APIRD", Std::APIRD}, {"BUT", Std::BUT},   {"OTTM", Std::OTTM},
        {"VAM", Std::VAM},     {"ELC", Std::ELC},     {"H90", Std::H90},
    };
    for (const auto& k : keys) {
        if (key == QLatin1String(k.text))
            return k.id;
    }
    // An unknown text is not an error: None matches no case of either switch, so no formula runs
    // and the cleared results stay 0.
    return Std::None;
}

// Negative, infinite and not-a-number results are shown as 0.
inline void ZeroIfInvalid(double& v)
{
    // The isfinite test is needed beside the sign test because NaN < 0 is false, so a NaN would
    // otherwise pass through.
    if (!std::isfinite(v) || v < 0)
        v = 0;
}

} // namespace

// A parallel thread fills only the plain members and a tapered one mainly the Large and Small
// ones. Without this reset, the half that the current thread does not fill would still show the
// thread calculated before.
void clsCalculator::ResetResults()
{
    // m_AdjustedMajorDia and m_PartialProfileHeight keep their values on purpose.
    m_PitchMm = 0;
    m_MinorDia = 0;
    m_ProfileHeight = 0;
    m_HelixAngle = 0;
    m_EffectiveDia = 0;
    m_PredrillHole = 0;
    m_EffDiaLarge = 0;
    m_EffDiaSmall = 0;
    m_MinorDiaLarge = 0;
    m_MinorDiaSmall = 0;
    m_MajorDiaLarge = 0;
    m_MajorDiaSmall = 0;
}

double clsCalculator::AppThreadLength() const
{
    // The test comes first because calling an empty std::function throws std::bad_function_call.
    return ApplicationThreadLength ? ApplicationThreadLength() : 0.0;
}

// The steps depend on their order: reset, pitch, formulas or family procedure, helix angle, typed
// length, predrill hole, cleaning, copying out. An exception on the way leaves the members reset
// or partly filled, so PitchMm() and MinorDia() then describe the failed call and not the one
// before it.
void clsCalculator::CalcDiameters(bool& bIsUserTypedNomDiameter, double& TThreadLength, QString& TEI,
                                  QString& TStandard, QString& NTS, double& TMajorDia, QString& TPitch,
                                  QString& TPitchUN, int16_t& numStarts,
                                  double& minorDia, double& EffectiveDiameter, double& profileHight,
                                  double& predrillHole, double& HelixAngle, double& adjDiameter,
                                  double& minorDiaLarge, double& EffDiaLarge, double& majorDiaLarge,
                                  double& minorDiaSmall, double& EffDiaSmall, double& majorDiaSmall,
                                  double& calcLength)
{
    double HalfTaperAngle = 0;
    bool IsInternal = false;

    ResetResults();
    m_PitchMm = PitchToMillimetres(TPitch, TPitchUN);
    const double P = m_PitchMm;

    // A pitch of 0 skips the whole calculation, including the catalogue queries. The outputs are
    // then 0, except adjDiameter, which repeats the adjusted diameter of an earlier call.
    if (P != 0) {
        bool chainChosen = true;
        // The side is recognised by the interface texts, so TEI must be in the language now
        // loaded. A text that equals neither leaves chainChosen false, which forces the key to
        // None whatever the standard is.
        if (TEI == gTextInternal)
            IsInternal = true;
        else if (TEI == gTextExternal)
            IsInternal = false;
        else
            chainChosen = false;

        const Std key = chainChosen ? KeyOf(TStandard) : Std::None;
        // D is a copy, so the formulas go on using the diameter as given even after the ABUT
        // branches overwrite TMajorDia.
        const double D = TMajorDia;
        // Height of the full sharp triangle with 30 degree flanks, about 0.866025 * P; the 60
        // degree profiles below take fractions of it.
        const double H = (0.5 * P) / std::tan(kPi / 6);
        // The same height for flanks of 27.5 degrees: 86.3938 / 180 is 0.47997 radians, which
        // gives about 0.96049 * P. The BSW branch uses it.
        const double H_W = (0.5 * P) / std::tan(86.39379797371923 / 180);

        // Parallel branches set E, M, h and, where they define one, A.
        bool parallel = true;
        // These are references, not copies: an assignment in a branch writes the result member
        // itself. A branch that does not assign A therefore leaves the adjusted diameter of an
        // earlier call in place.
        double& A = m_AdjustedMajorDia;
        double& E = m_EffectiveDia;
        double& M = m_MinorDia;
        double& h = m_ProfileHeight;
        bool rewriteTrMajor = false; // internal TR: TMajorDia changes after the helix angle
        double trMajor = 0;

        switch (key) {
        case Std::ISO:
            if (IsInternal) {
                A = (1 / std::cos(kPi / 6) - std::tan(kPi / 6)) * (P / 8) + D;
                // 5/8 - 1/4 is 3/8, so the internal effective diameter equals the external one.
                // The two sides differ in A, M and h.
                E = D - 2 * ((5.0 / 8) * H - H / 4);
                M = D - (10.0 / 8) * H;
                h = (A - M) / 2;
            } else {
                A = D;
                // Example with D = 10 and P = 1.5: H is 1.29904, so E = 10 - 0.75 * 1.29904 =
                // 9.0257, M = 10 - 1.41667 * 1.29904 = 8.1597 and h = 0.9202.
                E = D - 2 * (3.0 / 8) * H;
                M = D - 2 * (17.0 / 24) * H;
                h = (D - M) / 2;
            }
            break;
        case Std::UN:
            if (IsInternal) {
                A = 2 * ((P / 16) / std::cos(kPi / 6) - std::tan(kPi / 6) * P / 16) + D;
                E = D - 2 * ((5.0 / 8) * H - H / 4);
                M = D - 2 * (5.0 / 8) * H;
                h = (A - M) / 2;
            } else {
                A = D;
                E = D - 2 * (3.0 / 8) * H;
                M = D - 2 * (17.0 / 24) * H;
                h = (D - M) / 2;
            }
            break;
        case Std::BSW:
            A = D;
            E = D - 2 * (1.0 / 3) * H_W;
            M = D - 2 * (2.0 / 3) * H_W;
            h = (D - M) / 2;
            break;
        case Std::BSP:
        case Std::PG: {
            // Catalogue threads; BSP is asked with the language text, PG with a letter.
            const QString EI = key == Std::BSP ? TEI : QString(IsInternal ? "I" : "E");
            // The four values come from catalogue rows instead of D, so a diameter passed in
            // TMajorDia has no influence on these two standards.
            E = ReadEffectiveDiameter(TStandard, EI, TPitch, NTS);
            M = ReadMinorDiameter(TStandard, EI, TPitch, NTS);
            h = ReadProfileHeight(TStandard, EI, TPitch, NTS);
            A = ReadNominalDiameter(TStandard, EI, TPitch, NTS);
            break;
        }
        case Std::NPS: {
            const double a = 0.062 * P;
            const double b = 0.033 * P;
            // c works out at about 0.04133 * P, so h is about 0.79169 * P and E about D - 0.80003
            // * P. For P = 2 that makes h 1.5834.
            const double c = (0.5 * a) / (std::cos(kPi / 6) * std::cos(kPi / 6));
            h = (H - b) - c;
            E = (D - H) + 2 * b;
            if (IsInternal) {
                A = 2 * (a - c) + D;
                M = A - 2 * h;
            } else {
                M = D - 2 * h;
            }
            break;
        }
        case Std::RD:
            A = 0.1 * P + D;
            E = D - 0.5 * P;
            M = IsInternal ? D - 0.9 * P : D - P;
            h = 0.5 * P;
            break;
        case Std::RD20400:
            E = (D - 1.1 * P) + 0.6 * P;
            h = 0.55 * P;
            if (IsInternal) {
                A = 0.1 * P + D;
                M = A - 1.1 * P;
            } else {
                M = D - 1.1 * P;
            }
            break;
        case Std::SAGE:
            if (IsInternal) {
                // The internal effective diameter is enlarged by a term that grows with the root
                // of the pitch: for P = 4 it is 2 * 0.1 * 3.1758 = 0.63516, giving E = D - 3 +
                // 0.63516.
                E = (D - 0.75 * P) + (calc::Sqr(P) * 0.1) * 3.1758;
                M = D - 1.5 * P;
                h = 0.75 * P;
            } else {
                E = D - 0.75 * P;
                h = 0.86777 * P;
                M = D - 2 * h;
            }
            break;
        case Std::BBUT:
            h = 0.50586 * P;
            if (IsInternal) {
                E = D - 0.4 * P;
                M = D - 2 * h;
            } else {
                // The allowance is taken off the diameter first, so E and M both move inward by it
                // while the profile height stays the same. It is looked up by the pitch text, not
                // by the millimetre value P.
                const double Dr = D - CalcBBUTAllowance(TPitch);
                E = Dr - 0.4 * P;
                M = Dr - 2 * h;
            }
            break;
        case Std::ABUT:
            h = 0.66271 * P;
            if (IsInternal) {
                E = D - 0.6 * P;
                M = D - 1.2 * P;
                TMajorDia = 0.12542 * P + D;
            } else {
                const double Dr = D - CalcABUTAllowance(P, D);
                // The caller's major diameter is replaced by the reduced one. The allowance is
                // computed on the line before, so if that throws, TMajorDia is still unchanged.
                TMajorDia = Dr;
                E = Dr - 0.6 * P;
                M = Dr - 2 * h;
            }
            break;
        case Std::UNJ:
            E = D - 2 * (3.0 / 8) * H;
            if (IsInternal) {
                A = 2 * ((P / 16) / std::cos(kPi / 6) - std::tan(kPi / 6) * P / 16) + D;
                M = D - 2 * (9.0 / 16) * H;
                h = (A - M) / 2;
            } else {
                M = D - 2 * (2.0 / 3) * H;
                h = (2.0 / 3) * H;
            }
            break;
        case Std::MJ:
            E = D - 0.64952 * P;
            if (IsInternal) {
                A = 0.07216878 * P + D;
                M = D - 0.97428 * P;
                h = (A - M) / 2;
            } else {
                M = E - 0.50518 * P;
                h = (D - M) / 2;
            }
            break;
        case Std::TR: {
            const double ac = GetTRClearance(P);
            // Example with D = 20 and P = 4: ac is 0.25, so A = 20.5, E = 18 and h = 2.25; M is 16
            // for the internal thread and 15.5 for the external one.
            A = 2 * ac + D;
            E = D - 0.5 * P;
            h = 0.5 * P + ac;
            if (IsInternal) {
                M = D - P;
                // The one size with its own minor diameter: 11 x 3 internal gives 8.1 instead of
                // 8. The comparison is exact, so both values must arrive without rounding error.
                if (D == 11 && P == 3)
                    M = M + 0.1;
                rewriteTrMajor = true;
                trMajor = 2 * ac + D;
            } else {
                M = D - 2 * (0.5 * P + ac);
            }
            break;
        }
        case Std::ACME: {
            const double c = GetACMEClearance(P);
            A = c + D;
            if (IsInternal) {
                E = D - 0.5 * P;
                M = D - P;
            } else {
                // The root is taken of the diameter in inches, hence the division by 25.4, while
                // the factor gives millimetres. With D = 25.4 and P = 5.08, E = 25.4 - 2.54 -
                // 0.1524 = 22.7076 and, with c = 0.508, M = 19.812.
                E = (D - 0.5 * P) - calc::Sqr(D / 25.4) * 0.1524;
                M = (D - P) - c;
            }
            h = 0.5 * c + 0.5 * P;
            break;
        }
        case Std::STACME: {
            const double c = GetACMEClearance(P);
            A = c + D;
            if (IsInternal) {
                E = D - 0.3 * P;
                M = D - 0.6 * P;
                h = (A - M) / 2;
            } else {
                E = (D - 0.3 * P) - calc::Sqr(D / 25.4) * 0.2032;
                M = (D - 0.6 * P) - c;
                h = (D - M) / 2;
            }
            break;
        }
        // Tapered standards and None both arrive here; the second switch tells them apart.
        default:
            parallel = false;
            break;
        }

        if (parallel) {
            // HelixDegrees divides by the diameter, so 0 is kept away from it. With one start, P =
            // 4 and E = 18 the angle is atan(4 / (18 * pi)), about 4.05 degrees; more starts
            // multiply the lead.
            if (E != 0)
                m_HelixAngle = calc::HelixDegrees(numStarts, P, E);
            else
                m_HelixAngle = 0;
            if (rewriteTrMajor)
                TMajorDia = trMajor;
        } else {
            // The procedures get the result members by reference and fill them directly, together
            // with HalfTaperAngle, which the typed-length step needs. APIRD, BSPT and NPT/NPTF
            // also receive the helix member; for the other families the flag has the angle
            // computed after the switch.
            bool helixFromSmallEnd = false;
            switch (key) {
            case Std::APIRD:
                CalcAPIRDDiameters(bIsUserTypedNomDiameter, HalfTaperAngle, TStandard, TEI, TPitch,
                                   m_PitchMm, NTS, m_EffDiaLarge, m_EffDiaSmall, m_MinorDiaLarge,
                                   m_MinorDiaSmall, m_MajorDiaLarge, m_MajorDiaSmall, m_ProfileHeight,
                                   numStarts, m_HelixAngle);
                break;
            case Std::BSPT:
                CalcBSPTDiameters(IsInternal, HalfTaperAngle, TStandard, TEI, TPitch, m_PitchMm,
                                  numStarts, NTS, m_EffDiaLarge, m_EffDiaSmall, m_MinorDiaLarge,
                                  m_MinorDiaSmall, m_MajorDiaLarge, m_MajorDiaSmall, m_ProfileHeight,
                                  m_HelixAngle, calcLength);
                break;
            case Std::NPT:
            case Std::NPTF:
                CalcNPTDiameters(IsInternal, HalfTaperAngle, TStandard, TEI, TPitch, m_PitchMm,
                                 numStarts, NTS, m_EffDiaLarge, m_EffDiaSmall, m_MinorDiaLarge,
                                 m_MinorDiaSmall, m_MajorDiaLarge, m_MajorDiaSmall, m_ProfileHeight,
                                 m_HelixAngle, calcLength);
                break;
            case Std::API:
                CalcAPIDiameters(bIsUserTypedNomDiameter, HalfTaperAngle, TStandard, TEI, TPitch,
                                 m_PitchMm, NTS, m_EffDiaLarge, m_EffDiaSmall, m_MinorDiaLarge,
                                 m_MinorDiaSmall, m_MajorDiaLarge, m_MajorDiaSmall, m_ProfileHeight);
                helixFromSmallEnd = true;
                break;
            case Std::BUT:
            case Std::OTTM:
                CalcBUTDiameters(HalfTaperAngle, TStandard, TEI, TPitch, m_PitchMm, NTS, m_EffDiaLarge,
                                 m_EffDiaSmall, m_MinorDiaLarge, m_MinorDiaSmall, m_MajorDiaLarge,
                                 m_MajorDiaSmall, m_ProfileHeight, TThreadLength);
                helixFromSmallEnd = true;
                break;
            case Std::VAM:
                CalcVAMDiameters(HalfTaperAngle, TMajorDia, TThreadLength, TStandard, TEI, TPitch,
                                 m_PitchMm, NTS, m_EffDiaLarge, m_EffDiaSmall, m_MinorDiaLarge,
                                 m_MinorDiaSmall, m_MajorDiaLarge, m_MajorDiaSmall, m_ProfileHeight);
                helixFromSmallEnd = true;
                break;
            case Std::ELC:
                CalcELCDiameters(HalfTaperAngle, TStandard, TEI, TPitch, m_PitchMm, NTS, m_EffDiaLarge,
                                 m_EffDiaSmall, m_MinorDiaLarge, m_MinorDiaSmall, m_MajorDiaLarge,
                                 m_MajorDiaSmall, m_ProfileHeight, TThreadLength);
                helixFromSmallEnd = true;
                break;
            case Std::H90:
                CalcH90Diameters(HalfTaperAngle, TMajorDia, TThreadLength, TStandard, TEI, TPitch,
                                 m_PitchMm, NTS, m_EffDiaLarge, m_EffDiaSmall, m_MinorDiaLarge,
                                 m_MinorDiaSmall, m_MajorDiaLarge, m_MajorDiaSmall, m_ProfileHeight);
                helixFromSmallEnd = true;
                break;
            default:
                break; // no chain or unknown key: nothing is evaluated
            }
            // This must stay ahead of the typed-length step, which moves m_EffDiaSmall; run later,
            // the angle would belong to a different diameter. A small end left at 0 keeps the
            // helix angle at 0.
            if (helixFromSmallEnd && m_EffDiaSmall != 0)
                m_HelixAngle = calc::HelixDegrees(numStarts, m_PitchMm, m_EffDiaSmall);
        }

        // A typed thread length puts the small end that length below the large end.
        if (bIsUserTypedNomDiameter) {
            // The radius shrinks by length * tan(half angle), the diameter by twice that. A half
            // taper of 1 in 32 over a length of 20 gives d = 2 * 20 / 32 = 1.25. For parallel
            // threads the angle is still 0, so d is 0 and the end diameters stay 0.
            const double d = 2 * TThreadLength * calc::TanDeg(HalfTaperAngle);
            m_MajorDiaSmall = m_MajorDiaLarge - d;
            m_EffDiaSmall = m_EffDiaLarge - d;
            m_MinorDiaSmall = m_MinorDiaLarge - d;
        }

        // The hole follows the narrowest minor diameter, which on a taper is at the small end, so
        // this comes after a typed length has moved that end. Whether the standard is tapered is
        // asked of the catalogue, not derived from the switch above.
        if (IsTaperedStandard(TStandard))
            m_PredrillHole = m_MinorDiaSmall;
        else
            m_PredrillHole = m_MinorDia;
    }

    // The adjusted diameter is cleaned here too, so a value carried into the next call is finite
    // and not negative. The pitch is left out and keeps what the conversion returned.
    for (double* v : {&m_MinorDia, &m_EffectiveDia, &m_ProfileHeight, &m_PredrillHole, &m_HelixAngle,
                      &m_AdjustedMajorDia, &m_MinorDiaLarge, &m_EffDiaLarge, &m_MajorDiaLarge,
                      &m_MinorDiaSmall, &m_EffDiaSmall, &m_MajorDiaSmall})
        ZeroIfInvalid(*v);

    // Nothing above writes these outputs, so a call that throws leaves the caller's earlier values
    // in them.
    minorDia = m_MinorDia;
    EffectiveDiameter = m_EffectiveDia;
    profileHight = m_ProfileHeight;
    predrillHole = m_PredrillHole;
    HelixAngle = m_HelixAngle;
    adjDiameter = m_AdjustedMajorDia;
    minorDiaLarge = m_MinorDiaLarge;
    EffDiaLarge = m_EffDiaLarge;
    majorDiaLarge = m_MajorDiaLarge;
    minorDiaSmall = m_MinorDiaSmall;
    EffDiaSmall = m_EffDiaSmall;
    majorDiaSmall = m_MajorDiaSmall;
}

// Looks up the allowance by whole threads per inch and returns it in millimetres. A pitch of "6"
// gives 0.0061 * 25.4 = 0.15494; text that is not numeric, or a count without an entry, gives 0.
double clsCalculator::CalcBBUTAllowance(const QString& TPitch)
{
    if (!IsNumeric(TPitch))
        return 0;
    int n = 0;
    try {
        // Rounding down first makes "4.5" use the entry for 4. CInt reports a number outside its
        // range as VbError, which is treated like a count without an entry.
        n = CInt(std::floor(Val(TPitch)));
    } catch (const VbError&) {
        n = 0;
    }
    double inches = 0;
    switch (n) {
    case 4: inches = 0.0078; break;
    case 6: inches = 0.0061; break;
    case 8: inches = 0.0055; break;
    case 10: inches = 0.0051; break;
    case 12: inches = 0.0047; break;
    case 16: inches = 0.0043; break;
    case 20: inches = 0.0040; break;
    default: inches = 0; break;
    }
    return inches * 25.4;
}

double clsCalculator::CalcABUTAllowance(double P, double D)
{
    // Pitch and diameter enter in inches and the result is turned back into millimetres. With P =
    // 2.54 and D = 25.4 it is (0.00547 + 0.002) * 2/3 * 25.4, about 0.1265. A negative pitch or
    // diameter throws from the root helpers.
    return ((calc::Sqr(P / 25.4) * 0.0173) + (calc::CubeRootPow(D / 25.4) * 0.002)) * (2.0 / 3) * 25.4;
}

// Clearance in millimetres by pitch band; a pitch of exactly 2, 6 or 14 belongs to the coarser
// band. Zero, negative and NaN pitches satisfy no test and get 0.
double clsCalculator::GetTRClearance(double P)
{
    if (P > 0 && P <= 1.999999)
        return 0.15;
    if (P >= 2 && P <= 5.999999)
        return 0.25;
    if (P >= 6 && P <= 13.999999)
        return 0.5;
    if (P >= 14)
        return 1.0;
    return 0;
}

// Two steps only: a pitch of exactly 2.54 already takes the larger clearance of 0.508. The first
// test has no lower limit, whereas NaN fails both and gets 0.
double clsCalculator::GetACMEClearance(double P)
{
    if (P <= 2.539999)
        return 0.254;
    if (P >= 2.54)
        return 0.508;
    return 0;
}
