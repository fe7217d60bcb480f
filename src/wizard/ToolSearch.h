#pragma once
// Rules of the tool search that need no window: the hand rules, the candidate tests, the fit
// check of one holder/insert combination (minimum bore, overhang, teeth), the flank clearances
// and the anvil choice. The candidate is a record set positioned on its row (see CandidateColumn).
//
// Reading a number from a Null or non-numeric field throws (VbError or DbError); the caller
// rejects that candidate. A Null text never matches a compared text.
#include "catalogue/Recordset.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The value of pi every angle formula of the search uses.
constexpr double kToolPi = 3.14159265358979;
double ToolRadians(double degrees);
double ToolDegrees(double radians);

// --- Catalogue lookups of the fit check and the anvil choice ---

// What the rules read of the thread from the data objects.
struct ToolFitThread {
    QString standard;        // clsAppData.Standard as stored ("BSP" stays "BSP")
    bool tapered = false;    // IsTaperedStandard(standard)
    QVariant profileHeight;  // clsThreadData.ProfileHeight
    double helixAngle = 0;   // clsThreadData.HelixAngle (degrees)
    QString ei;              // "E" / "I"
    QString rl;              // "R" / "L"
    QVariant pitch;          // clsAppData.pitch, in the standard's pitch unit
};

// The stored queries the fit check runs; the default runs them on the shared connection.
// Tests replace single lookups.
class ToolSearchCatalogue {
public:
    virtual ~ToolSearchCatalogue() = default;
    // "GetAnvilByAngle" or, for style "63K", "GetAnvilByAngle63K"; "" for no row, Null, or a
    // holder code beginning with "N".
    virtual QString FindAnvilByAngle(const QString& holdApplication, double anvilAngle, const QString& holderCode,
                                     const QString& insertStyle, const QString& anvilStdCode,
                                     const QString& insertCode);
    // "GetAnvilSpecial"; "" for no row or Null.
    virtual QString FindSpecialAnvil(const ToolFitThread& thread, const QString& insertCode, const QString& ic,
                                     bool tailToChuck);
    // "getInsertHelix" field Helix; 0 for no row.
    virtual double ReadInsertHelix(const QString& insertCode);
    // "GetHoldersWithZeroL1": the holder types whose default overhang comes from a rule.
    virtual QStringList ZeroL1HolderTypes();
};
// The lookups on the shared connection.
ToolSearchCatalogue& CatalogueToolLookups();

// "IsInCoarsePitchList" (trimmed codes): a row whose col 0 is not Null.
bool IsCoarsePitchListed(const QString& holderCode, const QString& insertCode);

// --- Candidate columns ---

// The columns of a candidate row that the search reads. A field read through CandidateField
// looks its name up once per record set, not on every read; a missing column throws DbError as
// a read by name does.
enum class CandidateColumn {
    HolderCode, InsertCode, HolderType, Style, Standard, QPX, Coolant, IC, InsertRL, HolderRL, InsertEI,
    PitchRangeMM, PitchRangeTPI, AnvilRH, AnvilLH, IRH, FRA, D, H, A, Taper, Thread, RakeAngle, Helix,
    InsertMinbore, HolderMinBore, InsertF, HolderF, F1, X, D1, dMicro, T, InsertL1, HolderL1, L1Range,
    Count
};
QVariant CandidateField(const Recordset& rs, CandidateColumn column);

// --- Candidate tests ---

// "R" 1, "L" 0, "RL" 2, anything else (Null included) -1.
int GetInsertHand(const Recordset& rs);
bool IsEIHandMatch(bool external, bool insertRorRL, bool insertE, bool holderR, bool threadRH, bool tailToChuck);
bool IsHandMatch(int insertHand, bool holderR, bool threadRH, bool tailToChuck, bool symmetric,
                 const QString& subStyle);
bool IsXHolderCode(const QString& code);
bool IsXHolderCombination(const Recordset& rs);
// Both codes without a fraction size pass; otherwise the pair must be listed.
bool IsCoarsePitchCombination(const Recordset& rs);
// Partial-profile pitch range: "mm" first <= pitch <= second of PitchRangeMM, "tpi" second <=
// pitch <= first of PitchRangeTPI; any other unit, a Null or unreadable range fails.
// A memo keeps the ranges already read, by their text; it serves one candidate run (the number
// format of the user's locale must not change while it is in use).
struct PitchRange {
    bool readable = false;
    double first = 0;
    double second = 0;
};
using PitchRangeMemo = QHash<QString, PitchRange>;
bool IsPitchInRange(const Recordset& rs, const QString& pitchUnit, double pitch, PitchRangeMemo* memo = nullptr);
bool IsTaperMatch(const Recordset& rs, double ipf);
// The thread kind in a designation: from the 5th character after its first "(" (the 5th
// character when there is none) up to its first ")"; "" when that ")" does not lie after it.
QString APIThreadPart(const QString& designation);
// designationIpf is the IPF of the designation (GetThreadIPF).
bool IsAPICombination(const Recordset& rs, const QString& designation, double designationIpf);
// Shank size in mm; 0 for an empty holder type or any read error.
double GetShankSize(const Recordset& rs, bool internal);
// Radial height of an internal tool from the thread's radii R and r: the triangle's first length
// below the row's FRA, else IRH; 0 on any error.
double GetInsertRadialHeight(const Recordset& rs, double majorRadius, double minorRadius);
void SolveRadialTriangle(double angle, double R, double r, double& first, double& second);

struct HolderAnvilEntry {
    QString HolderCode;
    QString Anvil;
};
using HolderAnvilMemo = std::vector<HolderAnvilEntry>;
// The first entry of the holder: True with its anvil; False with anvil unchanged.
bool FindHolderAnvil(const HolderAnvilMemo& memo, const QString& holderCode, QString& anvil);

// --- Fit check ---

// What stays the same for every candidate of one candidate run.
struct ToolFitContext {
    bool isInternal = false;
    bool threadIsRightHand = false;
    bool tailToChuck = false;
    std::vector<QVariant> anvilAngles; // col 0 of "GetAnvilsAngles", in its order
    double flankAngle1 = 0;
    double flankAngle2 = 0;
    double minClearance = 0;
    double majorDiameter = 0;
    double minorDiameter = 0;
    double threadLength = 0;
    ToolFitThread thread;
    ToolSearchCatalogue* catalogue = nullptr; // nullptr: CatalogueToolLookups()
};

// Accepts or rejects the candidate row. On entry anvil is the anvil proposed by the caller ("" or
// the one remembered for the holder); on acceptance it is the anvil to record. The rake flank
// angles and (internal threads) the minimum bore are outputs.
bool CheckToolFit(const ToolFitContext& ctx, bool holderIsRight, const Recordset& candidate, double radialHeight,
                  QString& anvil, double& rakeFlankAngle1, double& rakeFlankAngle2, double& minBore);

bool CheckMinBore(double insertF, double holderF, double f1, double d1, double x, double rakeAngle,
                  double minorDiameter, double boreMargin, double& minBore, double computed, const QString& style,
                  double insertMinbore, const QVariant& anvilRH, const QString& insertCode);
bool CalculateMinBore(double& computed, const Recordset& candidate, double majorDiameter, double minorDiameter,
                      const QVariant& d1, double rakeAngle, const QVariant& x, const QVariant& profileHeight,
                      double radialHeight);
bool CalcMinBoreStandardStyle(double& output, double majorDiameter, double minorDiameter, double d1, double rakeAngle,
                              double profileHeight, double radialHeight);
bool CalcMinBoreFiveEighths(double& output, double rakeAngle, double x, double profileHeight);
bool CheckMiniatureBore(double minorDiameter, double holderMinBore);
bool CheckOverhang(double threadLength, double l1);
double GetDefaultL1(const Recordset& candidate, ToolSearchCatalogue& catalogue);
double GetL1FromRange(const Recordset& candidate);

// --- Flank clearances and anvil choice ---

void CalcRakeFlankAngles(double flankAngle1, double flankAngle2, double rakeAngle, double& rake1, double& rake2);
QString GetHoldApplication(bool isInternal, bool holderIsRight);
// "H90"; "BUT"/"OTTM"/"APIRD" for a "63K" holder; else "ALL".
QString GetAnvilStandardCode(const QString& standard, const QString& holderType);
void CalcBoreFlankCorrection(double radialHeight, double rakeAngle, double fra, double flankAngle1, double flankAngle2,
                             double majorDiameter, double& correction1, double& correction2);
void CalcFlankClearances(bool isInternal, bool threadIsRightHand, bool tailToChuck, const QString& holderCode,
                         double rake1, double rake2, double anvilAngle, double candidateHelix, double threadHelix,
                         double radialHeight, double rakeAngle, double fra, double flankAngle1, double flankAngle2,
                         double majorDiameter, double& left, double& right);
// The anvil loop and acceptance: the last phase of CheckToolFit.
bool ChooseAnvil(const ToolFitContext& ctx, bool holderIsRight, const Recordset& candidate, double radialHeight,
                 double rake1, double rake2, QString& anvil);
