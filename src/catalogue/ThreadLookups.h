#pragma once
// Typed lookups of a thread standard's data and of a thread's catalogue dimensions. Each one runs
// one stored query and turns its first row into a plain value, with a fixed value for "no row"
// (and, where noted, for a Null column). Database errors pass to the caller as DbError.
#include "catalogue/Recordset.h"
#include <QString>

// --- Standard data, by standard id (the item data of the standards list) ---

// "GetStandardName" col 0; "" for no row or Null.
QString ReadStandardName(int standardId);
// "GetStandardDescription": col 1 when the language manager's language is "Russian", else col 0;
// "" for no row or Null.
QString ReadStandardDescription(int standardId);
// "GetStandardDesignation" col 0: the standard key; "" for no row or Null.
QString ReadStandardDesignation(int standardId);
// "GetStandardTolerance" col 0; gTextUndefined for no row or Null.
QString ReadStandardTolerance(int standardId);

// --- Standard data, by standard key ---

// "GetPitchUnit" col 0 trimmed ("mm", "tpi"); "BSP" and "BSW" are asked as "W";
// "" for no row or Null.
QString ReadPitchUnit(const QString& standard);
// "GetStandardPicture": "img/standards/" + the trimmed file name (relative to the program
// folder); "" for no row, Null or an empty name.
QString ReadStandardPicturePath(const QString& standard);
// "IsStandardTaper" col 0; False for no row or Null.
bool IsTaperedStandard(const QString& standard);
// "IsDiametersInList" col 0 (the sizes form a closed list); False for no row or Null.
bool IsDiameterListStandard(const QString& standard);
// "IsNomDiaFromTable" col 0 (the nominal diameter comes from the designation table);
// False for no row or Null.
bool IsDiameterTableStandard(const QString& standard);
// "GetStandardFlankAngels" cols 0 and 1; both out arguments are written only when a row exists
// and both columns are non-Null.
void ReadStandardFlankAngles(const QString& standard, double& angle1, double& angle2);
// "GetStandardRFCminimum": col 1 for an internal thread, else col 0; 0 for no row, for a Null
// col 0, and for a Null col 1 of an internal thread.
double ReadStandardRFCminimum(const QString& standard, bool internalThread);

// --- Thread dimensions ---

// Kinds of ReadThreadDimension.
inline const QString kDimEffective = QStringLiteral("D_eff");
inline const QString kDimMinor = QStringLiteral("D_minor");
inline const QString kDimNominal = QStringLiteral("D_nom");
inline const QString kDimProfileHeight = QStringLiteral("H_profile");
inline const QString kDimThreadLength = QStringLiteral("T_length");
inline const QString kDimIPF = QStringLiteral("IPF");

// Runs the query of the kind with "std", "EIVal", "pitchVal" (type 5: the pitch text after
// ToLocaleDecimal, which is also written back into pitchText) and "thread". Column 0 of the first
// row as a double; 0 for no row, Null or an unknown kind.
double ReadThreadDimension(const QString& kind, const QString& standard, const QString& externalInternal,
                           QString& pitchText, const QString& designation);
double ReadEffectiveDiameter(const QString& standard, const QString& externalInternal, QString& pitchText,
                             const QString& designation);
double ReadMinorDiameter(const QString& standard, const QString& externalInternal, QString& pitchText,
                         const QString& designation);
double ReadNominalDiameter(const QString& standard, const QString& externalInternal, QString& pitchText,
                           const QString& designation);
double ReadProfileHeight(const QString& standard, const QString& externalInternal, QString& pitchText,
                         const QString& designation);
double ReadThreadLength(const QString& standard, const QString& externalInternal, QString& pitchText,
                        const QString& designation);
double ReadIPF(const QString& standard, const QString& externalInternal, QString& pitchText,
               const QString& designation);

// --- Taper data ---

// Name of the taper-data query of a key ("GetAPIdata", "GetBUTdata" ...); "" for any other key.
QString TaperDataQueryName(const QString& standard);
// Runs the taper-data query of the key with "std", "EIVal", "pitchVal", "thread", all as text
// (the pitch text unchanged) and hands out the whole record set. For a key without taper data no
// query runs and the record set stays as passed.
void OpenStandardData(RecordsetPtr& recordset, const QString& standard, const QString& externalInternal,
                      const QString& pitchText, const QString& designation);
