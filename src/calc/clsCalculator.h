#pragma once
// The thread calculator: diameters, profile height and helix angle of every standard the program
// knows (formulas for the parallel threads, catalogue rows for the tapered ones), pass depths,
// the default number of passes, spindle and cutting speed, machining time and the depth of a
// partial-profile insert. No window, no message, no file; the only outside contact is the
// catalogue through the thread lookups.
//
// Lengths are millimetres, angles degrees, speeds metres per minute.
//
// Errors. Operations that "report an error to the caller" throw:
//  - VbError (app/modHelpers.h) for arithmetic on impossible inputs: kVbErrInvalidCall for the
//    square or cube root of a negative number inside CalcDiameters (ACME/STACME external,
//    internal SAGE, ABUT allowance), kVbErrOverflow for a pass count beyond 16 bits or a total
//    depth that is not a finite number, kVbErrSubscript for a negative number of passes.
//    When CalcDiameters throws, none of its output parameters has been written.
//  - DbError (catalogue/modDatabase.h) when a taper-data query itself fails for any tapered
//    family but APIRD, or when a lookup of the parallel catalogue families (BSP, PG) or the
//    taper flag fails.
// Everything else that cannot be computed gives 0.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Runtime error number of an array sized below its lower bound.
constexpr int kVbErrSubscript = 9;

class clsCalculator {
public:
    clsCalculator() = default;

    // Diameters of one thread; see the parameter comments for what is read and written.
    // Outputs 10-21 are written at the end of every call that ends normally; calcLength only by
    // BSPT, NPT and NPTF. TThreadLength (BUT, OTTM), TMajorDia (ABUT, internal TR) and TPitch
    // (BSP, PG: locale form of the lookups) may be changed.
    void CalcDiameters(bool& bIsUserTypedNomDiameter, double& TThreadLength, QString& TEI,
                       QString& TStandard, QString& NTS, double& TMajorDia, QString& TPitch,
                       QString& TPitchUN, int16_t& numStarts,
                       double& minorDia, double& EffectiveDiameter, double& profileHight,
                       double& predrillHole, double& HelixAngle, double& adjDiameter,
                       double& minorDiaLarge, double& EffDiaLarge, double& majorDiaLarge,
                       double& minorDiaSmall, double& EffDiaSmall, double& majorDiaSmall,
                       double& calcLength);

    // Depth of each pass (arrDepths resized to NumPasses elements; NumPasses 0 leaves it as it
    // was). dMajorDia is not used.
    void CalculateDepthsConstDepth(const int32_t& NumPasses, double hProf, std::vector<double>& arrDepths);
    void CalculateDepthsConstVolume(const int32_t& NumPasses, double& dMajorDia, double hProf,
                                    std::vector<double>& arrDepths);
    void CalculateDepthsModifiedVolume(const int32_t& NumPasses, double& dMajorDia, double hProf,
                                       std::vector<double>& arrDepths);

    // Spindle speed (rev/min) of a cutting speed on a diameter; 0 for diameter 0.
    double CalculateRPM(double vSpeed, double majorDiam);
    // Cutting speed (m/min) of a spindle speed on a diameter.
    double CalculateCuttingSpeed(double N, double majorDiam);
    // Cutting time of the whole thread in minutes. threadLength is rounded to a whole number
    // (halves to even) and written back. Never throws: what cannot be computed gives 0.
    double CalculateMachinningTime(double& vSpeed, double& majorDiam, int32_t& NumPasses,
                                   int32_t& numStarts, double& pitch, QString& pitchUN,
                                   double& threadLength);
    // Infeed depth of a partial-profile insert of nose radius ProfileRadius (ISO, UN, BSW, BSP);
    // any other case returns the depth of the previous call.
    double CalculatePartialProfileHeight(const QString& TEI, const QString& TStandard,
                                         const double& TMajorDia, const QString& TPitch,
                                         const QString& TPitchUN, double ProfileRadius);
    // Proposed number of passes for "Regular", "QPX" or "M" inserts at the last pitch; 1 for
    // any other text.
    int16_t CalculateNumberOfPasses(const QString& typeInsert);
    // Number of characters after the "." of the number's invariant text; 0 without ".".
    int32_t DetermineDigits(double num);

    // Where the tapered procedures read the application's thread length (gAppData.threadLength,
    // 0 when empty or undefined). Start-up points it at the application data object; unset
    // reads 0.
    std::function<double()> ApplicationThreadLength;

    // Kept between calls: the pitch and minor diameter of the last CalcDiameters and the last
    // partial-profile depth.
    double PitchMm() const { return m_PitchMm; }
    double MinorDia() const { return m_MinorDia; }
    double PartialProfileHeight() const { return m_PartialProfileHeight; }

private:
    friend class CalculatorProbe; // tests reach the allowance and clearance tables directly

    void ResetResults();
    double AppThreadLength() const;

    double CalcBBUTAllowance(const QString& TPitch);
    double CalcABUTAllowance(double P, double D);
    double GetTRClearance(double P);
    double GetACMEClearance(double P);

    void CalcAPIRDDiameters(bool& bIsUserTypedNomDiameter, double& HalfTaperAngle, QString& TStandard,
                            QString& TEI, QString& TPitch, double& PitchMm, QString& NTS,
                            double& EffDiaLarge, double& EffDiaSmall, double& MinorDiaLarge,
                            double& MinorDiaSmall, double& MajorDiaLarge, double& MajorDiaSmall,
                            double& ProfileHeight, int16_t& numStarts, double& HelixAngle);
    void CalcBSPTDiameters(bool& IsInternal, double& HalfTaperAngle, QString& TStandard, QString& TEI,
                           QString& TPitch, double& PitchMm, int16_t& numStarts, QString& NTS,
                           double& EffDiaLarge, double& EffDiaSmall, double& MinorDiaLarge,
                           double& MinorDiaSmall, double& MajorDiaLarge, double& MajorDiaSmall,
                           double& ProfileHeight, double& HelixAngle, double& calcLength);
    void CalcNPTDiameters(bool& IsInternal, double& HalfTaperAngle, QString& TStandard, QString& TEI,
                          QString& TPitch, double& PitchMm, int16_t& numStarts, QString& NTS,
                          double& EffDiaLarge, double& EffDiaSmall, double& MinorDiaLarge,
                          double& MinorDiaSmall, double& MajorDiaLarge, double& MajorDiaSmall,
                          double& ProfileHeight, double& HelixAngle, double& calcLength);
    void CalcAPIDiameters(bool& bIsUserTypedNomDiameter, double& HalfTaperAngle, QString& TStandard,
                          QString& TEI, QString& TPitch, double& PitchMm, QString& NTS,
                          double& EffDiaLarge, double& EffDiaSmall, double& MinorDiaLarge,
                          double& MinorDiaSmall, double& MajorDiaLarge, double& MajorDiaSmall,
                          double& ProfileHeight);
    void CalcBUTDiameters(double& HalfTaperAngle, QString& TStandard, QString& TEI, QString& TPitch,
                          double& PitchMm, QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                          double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                          double& MajorDiaSmall, double& ProfileHeight, double& TThreadLength);
    void CalcVAMDiameters(double& HalfTaperAngle, double& TMajorDia, double& TThreadLength,
                          QString& TStandard, QString& TEI, QString& TPitch, double& PitchMm,
                          QString& NTS, double& EffDiaLarge, double& EffDiaSmall, double& MinorDiaLarge,
                          double& MinorDiaSmall, double& MajorDiaLarge, double& MajorDiaSmall,
                          double& ProfileHeight);
    void CalcELCDiameters(double& HalfTaperAngle, QString& TStandard, QString& TEI, QString& TPitch,
                          double& PitchMm, QString& NTS, double& EffDiaLarge, double& EffDiaSmall,
                          double& MinorDiaLarge, double& MinorDiaSmall, double& MajorDiaLarge,
                          double& MajorDiaSmall, double& ProfileHeight, double& TThreadLength);
    void CalcH90Diameters(double& HalfTaperAngle, double& TMajorDia, double& TThreadLength,
                          QString& TStandard, QString& TEI, QString& TPitch, double& PitchMm,
                          QString& NTS, double& EffDiaLarge, double& EffDiaSmall, double& MinorDiaLarge,
                          double& MinorDiaSmall, double& MajorDiaLarge, double& MajorDiaSmall,
                          double& ProfileHeight);

    double m_PitchMm = 0;
    double m_MinorDia = 0;
    double m_ProfileHeight = 0;
    double m_HelixAngle = 0;
    double m_EffectiveDia = 0;
    double m_PredrillHole = 0;
    double m_AdjustedMajorDia = 0;
    double m_PartialProfileHeight = 0;
    double m_EffDiaLarge = 0;
    double m_EffDiaSmall = 0;
    double m_MinorDiaLarge = 0;
    double m_MinorDiaSmall = 0;
    double m_MajorDiaLarge = 0;
    double m_MajorDiaSmall = 0;
};

// The one calculator of the program, created by start-up's CreateCalculator and kept to the end.
extern clsCalculator* gCalculator;
