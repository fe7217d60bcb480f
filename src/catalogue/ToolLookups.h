#pragma once
// Typed lookups of holders, inserts, anvils, materials, the recommended infeed method and the
// recommended passes, with the insert-kind classification and the small rules on insert codes,
// styles and profiles that the tool search, the grade step and the passes step share.
//
// Each scalar lookup runs one stored query through ExecuteStoredQuery and turns the first row
// into a plain value, with a fixed value for "no row" and for a Null column. Database errors
// (DbError) pass to the caller.
//
// Values the original read from the data objects (the chosen insert, the pitch, the type of
// passes) are arguments here, so this layer does not depend on the data model; the callers
// pass clsToolsData.Insert, clsAppData.pitch and clsCuttingData.TypeOfPass.
#include "catalogue/Recordset.h"
#include <QString>
#include <vector>

// Insert kind (GetInsertKind): the key of the grade queries ("isMicro") and of the insert type
// of the single-point pass counts. There is no code 8.
namespace InsertKind {
constexpr int None = 0;
constexpr int Micro = 1;
constexpr int Mini = 2;
constexpr int Cobalo = 3;
constexpr int QPX = 4;
constexpr int IC4 = 5;          // "IC" column "4.0"
constexpr int Vurir1uduv = 6;   // also "HalvardDouble"
constexpr int Q9 = 7;
constexpr int Zelto = 9;
constexpr int K63 = 10;
constexpr int HiddenLine = 11;  // style "Standard", code beginning "2H".."5H"
}

// Insert-type texts of GetNumberOfPassesSingle.
inline const QString kInsertTypeM = QStringLiteral("M");
inline const QString kInsertTypeQPX = QStringLiteral("QPX");
inline const QString kInsertTypeQ9 = QStringLiteral("Q9");
inline const QString kInsertTypeRegular = QStringLiteral("Regular");

// --- Query wrappers ---

// "GetInsertDetails" ("InsertOC"); the record set is always handed out (at EOF for no row).
void OpenInsertDetails(const QString& insertCode, RecordsetPtr& recordset);
// "GetInsertStyle" col 0 trimmed; "" for no row or Null.
QString ReadInsertStyle(const QString& insertCode);
// "GetHolderCoolant" col 0 trimmed as a 16-bit integer (1: coolant through the holder);
// 0 for no row, Null or a non-number.
short ReadHolderCoolant(const QString& holderCode);
// "GetHolderType" col 0 trimmed (the holder family); "" for no row or Null.
QString ReadHolderType(const QString& holderCode);
// "GetHolderTypeMask" ("HoldType", "ExIn"); hands the record set out only when it has a row,
// otherwise the argument keeps what it held.
void OpenHolderTypeMask(const QString& holderType, const QString& ei, RecordsetPtr& recordset);
// "GetInsertStyleMask" ("InsertStyle", "ExIn", "single-double"); handed out as above.
void OpenInsertStyleMask(const QString& insertStyle, const QString& ei, RecordsetPtr& recordset,
                         short singleDouble);
// "GetMaterialID" ("matDesc") col 0 trimmed as a 32-bit id; 0 for no row, Null or a non-number.
int ReadMaterialID(const QString& materialText);
// "GetInfeedMethod" ("pitchValue" double = pitch in mm, "pitchValue" text = standard key).
// Returns col 1, the 1-based position of the method in the infeed list, and puts col 0 (the
// English method key) into methodName. No row gives 0 with the name unchanged. A row whose name
// or position is Null, or whose position lies outside 1-4, also gives 0 with the name unchanged:
// a caller must never be handed a list position that does not exist.
int ReadRecommendedInfeed(const QString& standard, double pitchMillimetres, QString& methodName);
// "GetInsertQPX" ("insertOC"): True when col 0 equals 1; False for no row or Null.
bool IsQPXInsert(const QString& insertCode);
// "GetAnvilsAngles" (no parameters); the record set is always handed out.
void OpenAnvilsAngles(RecordsetPtr& recordset);
// Recommended number of passes for the chosen insert: one whole number or two joined by "-".
// Zelto inserts (kind 9): "GetNumberOfPassesZelto" ("InsertOC"), the column chosen by the type of
// passes ("ConstVolume" 1, "ConstDepth" 2, any other key 0), not trimmed. Other inserts:
// "GetNumberOfPassesSingle" ("ptch" = pitch in the unit of pitchUnit, "ptchUN" = pitchUnit,
// "InsertType"), col 0 trimmed. "" for no row, a Null col 0 or a Null chosen column.
QString ReadNumberOfPasses(const QString& pitchUnit, double pitch, const QString& selectedInsert,
                           const QString& typeOfPass);
// "GetNumberOfPassesMulti" ("insertOC") col 0 trimmed as a 16-bit integer; 0 for no row or Null.
// Runs on the open connection without reopening it.
short ReadNumberOfPassesMulti(const QString& selectedInsert);
// "GetDepthsMulti" ("insertOC"), on the open connection without reopening it. With a row whose
// col 0 is not Null: every non-zero column i becomes depths[i], the array being re-dimensioned to
// end at index i each time (it keeps the elements below i, grows with zeros or is cut), so it ends
// at the last non-zero column; trivaneThreadHeight := the sum of those values, and the result is
// True (the caller stores the height into clsThreadData.TrivaneThreadHeight). No row or a Null
// col 0: nothing changes and the result is False.
bool ReadDepthsMulti(std::vector<double>& depths, const QString& selectedInsert, double& trivaneThreadHeight);

// --- Classification and rules ---

// The insert kind of an insert code (first matching rule wins; see InsertKind).
int GetInsertKind(const QString& insertCode);
// The insert-type text of the single-point pass counts for an insert of the given kind.
QString GetPassesInsertType(const QString& insertCode, int insertKind);
// Code tests; each upper-cases the code first.
bool IsTrivaneInsertCode(const QString& insertCode);   // contains "+"
bool IsCobaloInsertCode(const QString& insertCode);    // second character "X"
bool IsZeltoInsertCode(const QString& insertCode);     // first character "V"
bool IsQ9InsertCode(const QString& insertCode);        // contains "-6C"
// True when the style of the chosen insert is a multi-tooth style ("T Style", "M Style",
// "Z Style", "63K").
bool IsSelectedInsertTrivane(const QString& selectedInsert);
// "U Style" for "U Style", "RegularSubStyle" for every other style.
QString GetSubStyle(const QString& insertStyle);
// False for a tapered standard; otherwise True when the two flank angles differ by at most
// 0.0001 degree (a standard without angles counts as symmetric).
bool IsSymmetricProfile(const QString& standard);
