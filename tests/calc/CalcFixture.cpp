/*
 * Builds small SQLite catalogues for the calculator tests, points the global gDbConnection at one
 * of them or at the built catalogue, and calls CalcDiameters through plain structs. The test
 * catalogues are written once per process and then reused. Their stored queries call the SQL
 * function kz_touch in the WHERE clause, which records each run in a log; the function has to be
 * registered on the connection before such a query can run. Connection and log are shared by the
 * tests of the process, so a test selects its catalogue first and clears the log before it counts
 * queries.
 */
#include "CalcFixture.h"

#include "core/modUIStrings.h"
#include "catalogue/modDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <string>

namespace calctest {

namespace {

// Keeps growing over tests and catalogue changes until ClearQueryLog empties it.
QStringList gLog;

// kz_touch(name, std, EIVal, pitch): notes that a query ran with these values; always 1.
void Touch(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QStringList parts;
    for (int i = 0; i < argc; ++i) {
        // SQLite returns a null pointer for an SQL NULL, which is logged as a visible marker and
        // so stays distinct from an empty text.
        const unsigned char* t = sqlite3_value_text(argv[i]);
        parts << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("<null>"));
    }
    // A BSPT lookup for the external side at pitch 14 gives "GetBSPTdata|BSPT|EXTERNAL|14". The
    // number of parts follows the number of arguments, so the queries that also pass the thread
    // log a fifth one.
    gLog << parts.join(QLatin1Char('|'));
    // The calls stand behind an AND, so a result of 1 leaves the choice of rows to the other
    // conditions; 0 would hide the rows.
    sqlite3_result_int(ctx, 1);
}

// Catalogue rows of the reference cases; the other rows exercise the failure paths.
constexpr const char* kSchemaAndRows = R"SQL(
CREATE TABLE StoredQueries (Name TEXT PRIMARY KEY, Sql TEXT NOT NULL);
CREATE TABLE Std (Key TEXT PRIMARY KEY, IsTaper INTEGER);
INSERT INTO Std VALUES ('ISO',0),('UN',0),('BSW',0),('BSP',0),('PG',0),('NPS',0),('RD',0),
  ('RD20400',0),('SAGE',0),('BBUT',0),('ABUT',0),('UNJ',0),('MJ',0),('TR',0),('ACME',0),
  ('STACME',0),('BSPT',1),('NPT',1),('NPTF',1),('API',1),('APIRD',1),('BUT',1),('OTTM',1),
  ('VAM',1),('ELC',1),('H90',1);

CREATE TABLE Dims (Std TEXT, EI TEXT, Pitch REAL, Thread TEXT, Kind TEXT, Value REAL);
-- G 1/2 (ISO 228-1), stored under the English side text the BSP branch sends.
INSERT INTO Dims VALUES ('BSP','EXTERNAL',14,'G 1/2','D_eff',19.793),('BSP','EXTERNAL',14,'G 1/2','D_minor',18.631),
  ('BSP','EXTERNAL',14,'G 1/2','H_profile',1.162),('BSP','EXTERNAL',14,'G 1/2','D_nom',20.955),
  ('BSP','INTERNAL',14,'G 1/2','D_eff',19.793),('BSP','INTERNAL',14,'G 1/2','D_minor',18.631),
  ('BSP','INTERNAL',14,'G 1/2','H_profile',1.162),('BSP','INTERNAL',14,'G 1/2','D_nom',20.955);
-- Pg 16 (DIN 40430), stored under the one-letter side the PG branch sends.
INSERT INTO Dims VALUES ('PG','E',1.41,'Pg 16','D_eff',21.83),('PG','E',1.41,'Pg 16','D_minor',21.16),
  ('PG','E',1.41,'Pg 16','H_profile',0.67),('PG','E',1.41,'Pg 16','D_nom',22.5),
  ('PG','I',1.41,'Pg 16','D_eff',21.83),('PG','I',1.41,'Pg 16','D_minor',21.16),
  ('PG','I',1.41,'Pg 16','H_profile',0.67),('PG','I',1.41,'Pg 16','D_nom',22.5);

CREATE TABLE T_BSPT (Thread TEXT, "Do" REAL, Length REAL, FitAllowance REAL);
INSERT INTO T_BSPT VALUES ('R 1/2',20.955,8.2,5.0),('NO FIT',20.955,8.2,0),('NULL DO',NULL,8.2,5.0);

CREATE TABLE T_NPT (Thread TEXT, NPTMajDia REAL, NPTEffDia REAL, NPMinDia REAL, NPTHandEng REAL,
  NPTL3 REAL, NPTeffLen REAL, HightProfile REAL);
INSERT INTO T_NPT VALUES ('1/2-14 NPT',20.715551,19.264122,17.812693,8.128,5.442857,13.556,1.451429),
  ('ZERO L3',20.715551,19.264122,17.812693,8.128,0,13.556,1.451429),
  ('NULL HP',20.715551,19.264122,17.812693,8.128,5.442857,13.556,NULL);

CREATE TABLE T_API (Thread TEXT, ApiC REAL, HeightNotTrunc REAL, IPF REAL, ApiColarIN REAL, ApiLPC REAL,
  ApiLBT REAL, CrestTruncation REAL, RootTruncation REAL, HightProfile REAL);
INSERT INTO T_API VALUES ('NC50 (V-0.038R)',128.05918,5.486532,2,15.875,114.3,120,1.429808,0.9652,3.091524),
  ('IPF 0.75',128.05918,5.486532,0.75,15.875,114.3,120,1.429808,0.9652,3.091524),
  ('NULL HP',128.05918,5.486532,2,15.875,114.3,120,1.429808,0.9652,NULL);

CREATE TABLE T_APIRD (Thread TEXT, HightProfile REAL, HeightNotTrunc REAL, CrestTruncation REAL,
  ApiRDE1 REAL, IPF REAL, ApiRDL1 REAL, ApiRDJ REAL, ApiRDL2 REAL);
INSERT INTO T_APIRD VALUES ('2 7/8 EUE',1.41224,2.19964,0.4318,72.0,0.75,40.0,12.7,80.0),
  ('NULL IPF',1.41224,2.19964,0.4318,72.0,NULL,40.0,12.7,80.0);

CREATE TABLE T_BUT (Thread TEXT, BUTE7 REAL, HightProfile REAL, IPF REAL, BUTL7 REAL, BUTJh REAL,
  BUTJ REAL, BUTg REAL, BUTA REAL);
INSERT INTO T_BUT VALUES ('7',175.0,1.575,0.75,80.0,10.0,5.0,30.0,0.5),
  ('178',175.0,1.6,0.75,80.0,10.0,5.0,20.0,12.0);

CREATE TABLE T_VAM (Pitch TEXT, HightProfile REAL, IPF REAL);
INSERT INTO T_VAM VALUES ('5',1.575,0.75);

CREATE TABLE T_ELC (Thread TEXT, IPF REAL, ELCthreadHightEX REAL, ELCthreadHightIN REAL, ELCH REAL,
  ELCI REAL, ELCMinor2PitchEX REAL, ELCMinor2PitchIN REAL);
INSERT INTO T_ELC VALUES ('7',1.5,1.5,1.4,170.0,171.0,0.75,0.7);

CREATE TABLE T_H90 (Pitch TEXT, IPF REAL, H90threadHeightEX REAL, H90threadHeightIN REAL,
  H90MajorToPitchEX REAL, H90MajorToPitchIN REAL);
INSERT INTO T_H90 VALUES ('8',2,1.4,1.3,1.5,0.65);
)SQL";

struct QueryDef {
    const char* name;
    const char* sql;
};

// The parameters are standard, side, pitch and thread, in that order. Pitch is compared with a
// margin because it is a floating-point value: a stored 1.41 is found for 1.4104 (off by 0.0004)
// but not for 1.4106. IsStandardTaper has neither side nor pitch and logs them as empty.
const QueryDef kLookupQueries[] = {
    {"IsStandardTaper",
     "SELECT IsTaper FROM Std WHERE Key = ?1 AND kz_touch('IsStandardTaper', ?1, '', '')"},
    {"GetEffectiveDiameter",
     "SELECT Value FROM Dims WHERE Kind = 'D_eff' AND Std = ?1 AND EI = ?2 AND abs(Pitch - ?3) < 0.0005 "
     "AND Thread = ?4 AND kz_touch('GetEffectiveDiameter', ?1, ?2, ?3)"},
    {"GetMinorDiameter",
     "SELECT Value FROM Dims WHERE Kind = 'D_minor' AND Std = ?1 AND EI = ?2 AND abs(Pitch - ?3) < 0.0005 "
     "AND Thread = ?4 AND kz_touch('GetMinorDiameter', ?1, ?2, ?3)"},
    {"GetProfileHight",
     "SELECT Value FROM Dims WHERE Kind = 'H_profile' AND Std = ?1 AND EI = ?2 AND abs(Pitch - ?3) < 0.0005 "
     "AND Thread = ?4 AND kz_touch('GetProfileHight', ?1, ?2, ?3)"},
    {"GetNominalDiameter",
     "SELECT Value FROM Dims WHERE Kind = 'D_nom' AND Std = ?1 AND EI = ?2 AND abs(Pitch - ?3) < 0.0005 "
     "AND Thread = ?4 AND kz_touch('GetNominalDiameter', ?1, ?2, ?3)"},
};

// Most of these find their row by thread alone, so both sides get the same row and side and pitch
// are merely logged. VAM and H90 go by pitch instead, held as text, so "5" has to match exactly.
// They name the thread only in the kz_touch call, which keeps them at four parameters like the
// rest.
const QueryDef kTaperQueries[] = {
    {"GetBSPTdata", "SELECT \"Do\", Length, FitAllowance FROM T_BSPT WHERE Thread = ?4 "
                    "AND kz_touch('GetBSPTdata', ?1, ?2, ?3)"},
    {"GetNPTdata", "SELECT NPTMajDia, NPTEffDia, NPMinDia, NPTHandEng, NPTL3, NPTeffLen, HightProfile "
                   "FROM T_NPT WHERE Thread = ?4 AND kz_touch('GetNPTdata', ?1, ?2, ?3)"},
    {"GetAPIdata", "SELECT ApiC, HeightNotTrunc, IPF, ApiColarIN, ApiLPC, ApiLBT, CrestTruncation, "
                   "RootTruncation, HightProfile FROM T_API WHERE Thread = ?4 "
                   "AND kz_touch('GetAPIdata', ?1, ?2, ?3)"},
    {"GetAPIRDdata", "SELECT HightProfile, HeightNotTrunc, CrestTruncation, ApiRDE1, IPF, ApiRDL1, ApiRDJ, "
                     "ApiRDL2 FROM T_APIRD WHERE Thread = ?4 AND kz_touch('GetAPIRDdata', ?1, ?2, ?3)"},
    {"GetBUTdata", "SELECT BUTE7, HightProfile, IPF, BUTL7, BUTJh, BUTJ, BUTg, BUTA FROM T_BUT "
                   "WHERE Thread = ?4 AND kz_touch('GetBUTdata', ?1, ?2, ?3)"},
    {"GetVAMdata", "SELECT HightProfile, IPF FROM T_VAM WHERE Pitch = ?3 "
                   "AND kz_touch('GetVAMdata', ?1, ?2, ?3, ?4)"},
    {"GetELCdata", "SELECT IPF, ELCthreadHightEX, ELCthreadHightIN, ELCH, ELCI, ELCMinor2PitchEX, "
                   "ELCMinor2PitchIN FROM T_ELC WHERE Thread = ?4 AND kz_touch('GetELCdata', ?1, ?2, ?3)"},
    {"GetH90data", "SELECT IPF, H90threadHeightEX, H90threadHeightIN, H90MajorToPitchEX, H90MajorToPitchIN "
                   "FROM T_H90 WHERE Pitch = ?3 AND kz_touch('GetH90data', ?1, ?2, ?3, ?4)"},
};

// Runs a whole script of several statements and throws at the first one that fails.
void Exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // Copied before the free, because SQLite owns the message buffer and the throw below still
    // needs the text.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw std::runtime_error("fixture: " + message);
}

QString Quote(const char* text)
{
    // The query text is stored inside a quoted SQL literal, so Kind = 'D_eff' has to be written as
    // Kind = ''D_eff''.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString CreateFile(const QString& path, bool withTaperQueries)
{
    // A file left at this path would make the CREATE TABLE statements fail.
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Comes first, as it creates the StoredQueries table that the inserts below fill. kz_touch
    // need not exist yet: the queries are only stored here as text, not run.
    Exec(db, kSchemaAndRows);
    auto add = [&](const QueryDef& q) {
        Exec(db, QStringLiteral("INSERT INTO StoredQueries VALUES ('%1', '%2');")
                     .arg(QString::fromLatin1(q.name), Quote(q.sql))
                     .toStdString());
    };
    for (const auto& q : kLookupQueries)
        add(q);
    if (withTaperQueries) {
        for (const auto& q : kTaperQueries)
            add(q);
    }
    sqlite3_close(db);
    return path;
}

QTemporaryDir& TempDir()
{
    // Made on first use and deleted with its files when the process ends, so the catalogues
    // outlive the single test that first asked for them.
    static QTemporaryDir dir;
    return dir;
}

void OpenOn(const QString& path)
{
    // Made only when there is none; a connection that already exists is reused and redirected.
    if (!gDbConnection)
        gDbConnection = new DbConnection;
    // Already on this file: the open handle keeps its kz_touch, so there is nothing to do.
    if (gDbConnection->IsOpen() && gDbConnection->Path() == path)
        return;
    // No Close comes before this, so changing catalogues relies on Open replacing the current
    // file.
    gDbConnection->Open(path);
    // An SQL function belongs to one open handle and has to be registered again after each Open.
    // The -1 accepts any number of arguments, as the queries pass four or five.
    sqlite3_create_function(gDbConnection->handle(), "kz_touch", -1, SQLITE_UTF8, nullptr, &Touch, nullptr,
                            nullptr);
}

} // namespace

void UseEnglishTexts()
{
    // The same words as the default side in ThreadIn and the side stored with the BSP rows; other
    // texts here would make those lookups miss.
    gTextInternal = QStringLiteral("INTERNAL");
    gTextExternal = QStringLiteral("EXTERNAL");
}

void UseFixtureCatalogue()
{
    // The static runs CreateFile on the first call only. A change a test makes to the file
    // therefore stays for the tests after it.
    static const QString path = CreateFile(TempDir().filePath(QStringLiteral("calc-fixture.db")), true);
    OpenOn(path);
}

void UseCatalogueWithoutTaperQueries()
{
    static const QString path = CreateFile(TempDir().filePath(QStringLiteral("calc-no-taper.db")), false);
    OpenOn(path);
}

bool UseBuiltCatalogue()
{
    const QString path = QDir(QStringLiteral(KZ_TEST_PROGRAM_DIR)).filePath(QStringLiteral("KZCNCGen.mdb"));
    // Returns before touching the connection, so the catalogue selected earlier stays in use and
    // the caller can skip its test.
    if (!QFile::exists(path))
        return false;
    OpenOn(path);
    return true;
}

const QStringList& QueryLog()
{
    // A reference to the live list: later queries and ClearQueryLog change what the caller sees,
    // so copy it to compare two moments.
    return gLog;
}

void ClearQueryLog()
{
    gLog.clear();
}

ThreadOut Calc(clsCalculator& c, const ThreadIn& in, double preset, double calcLengthIn)
{
    // CalcDiameters takes its inputs by reference and may change them, so it works on copies and
    // the caller's ThreadIn can be used again.
    bool typed = in.typed;
    double length = in.length;
    QString tei = in.tei;
    QString standard = in.standard;
    QString nts = in.nts;
    double major = in.major;
    QString pitch = in.pitch;
    QString unit = in.unit;
    int16_t starts = in.starts;

    ThreadOut o;
    // Shows which outputs the call left alone: with a preset of -1, an effective diameter still at
    // -1 afterwards was never written.
    o.minor = o.eff = o.profile = o.predrill = o.helix = o.adj = preset;
    o.minorLarge = o.effLarge = o.majorLarge = o.minorSmall = o.effSmall = o.majorSmall = preset;
    o.calcLength = calcLengthIn;
    // The arguments go by position and most are doubles, so two swapped ones would still compile.
    // At each end the order is minor, effective, major, first for the large end and then for the
    // small one.
    c.CalcDiameters(typed, length, tei, standard, nts, major, pitch, unit, starts, o.minor, o.eff, o.profile,
                    o.predrill, o.helix, o.adj, o.minorLarge, o.effLarge, o.majorLarge, o.minorSmall, o.effSmall,
                    o.majorSmall, o.calcLength);
    // Of the inputs, only these three are reported back; changes to the others are dropped with
    // the local copies.
    o.majorAfter = major;
    o.lengthAfter = length;
    o.pitchAfter = pitch;
    return o;
}

} // namespace calctest
