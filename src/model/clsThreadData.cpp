/*
 * Holds the calculated thread dimensions as property lines and switches between two sets of them,
 * one for taper and one for non-taper standards. The constructor fills the property table, makes
 * the root and then the non-taper lines. Choosing a standard removes the lines with their values
 * and builds the new set, so values have to be stored after that choice. ExternalThread and
 * InternalThread change only the pre-drill line and leave the other values alone. Lengths are
 * stored through SetLength, which adds the length unit in force.
 */
#include "model/clsThreadData.h"

#include "core/modUIStrings.h"

std::unique_ptr<clsThreadData> gThreadData;

namespace {

const QString kNomDiameter = QStringLiteral("NomDiameter");
const QString kEffDia = QStringLiteral("EffDia");
const QString kMinorDia = QStringLiteral("MinorDia");
const QString kProfHeight = QStringLiteral("ProfHeight");
const QString kPreDrill = QStringLiteral("PreDrillDiam");
const QString kHelix = QStringLiteral("Helix");
const QString kNomLarge = QStringLiteral("NomDiameterLarge");
const QString kNomSmall = QStringLiteral("NomDiameterSmall");
const QString kMinorLarge = QStringLiteral("MinorDiaLarge");
const QString kMinorSmall = QStringLiteral("MinorDiaSmall");
const QString kEffLarge = QStringLiteral("EffDiaLarge");
const QString kEffSmall = QStringLiteral("EffDiaSmall");
const QString kIPF = QStringLiteral("IPF");

} // namespace

clsThreadData::clsThreadData()
{
    InitializePropertyTable();
    MakeRootNode();
    InitializeNodes();
}

void clsThreadData::InitializePropertyTable()
{
    const QString keys[] = {QStringLiteral("ThreadData"), kNomDiameter, kEffDia, kMinorDia, kProfHeight,
                            kPreDrill, kHelix, kNomLarge, kNomSmall, kMinorLarge, kMinorSmall, kEffLarge,
                            kEffSmall, kIPF};
    QVector<std::pair<QString, int>> table;
    // The order of the keys is thus tied to the text numbers: kHelix as entry 6 gets 1168 and kIPF
    // as entry 13 gets 1175. A key inserted in between would shift the captions after it.
    int textId = 1162; // entry i has caption 1162 + i
    for (const QString& key : keys)
        table.push_back({key, textId++});
    SetPropertyTable(table);
}

// Leaves out the lines that only a taper standard has. The result equals NonTaperStandard for an
// internal thread, with the pre-drill line included.
void clsThreadData::InitializeNodes()
{
    const QStringList taperKeys{kNomLarge, kNomSmall, kMinorLarge, kMinorSmall, kEffLarge, kEffSmall, kIPF};
    for (int i = 1; i < m_PropertyTable.size(); ++i)
        if (!taperKeys.contains(m_PropertyTable[i].Key))
            MakeNode(i);
}

// Gives the index in the property table, which MakeNode expects, or -1 for an unknown key. The
// callers here pass keys that are in the table and do not test for -1.
int clsThreadData::EntryOf(const QString& key) const
{
    for (int i = 0; i < m_PropertyTable.size(); ++i)
        if (m_PropertyTable[i].Key == key)
            return i;
    return -1;
}

void clsThreadData::MakeNodes(const QStringList& keys)
{
    for (const QString& key : keys)
        MakeNode(EntryOf(key));
}

void clsThreadData::NonTaperStandard(const QString& ei)
{
    // Everything goes first, because a property that still exists would be returned as it is and
    // keep its old place. Profile height and helix belong to both layouts and would otherwise end
    // up out of order.
    m_Manager.RemoveAll();
    QStringList keys{kNomDiameter, kEffDia, kMinorDia, kProfHeight};
    // Only a text equal to gTextInternal brings the pre-drill line; any other text, an empty one
    // included, gives the external layout.
    if (ei == gTextInternal)
        keys << kPreDrill;
    keys << kHelix;
    MakeNodes(keys);
}

void clsThreadData::TaperStandard(const QString& ei)
{
    m_Manager.RemoveAll();
    // The order of this list is the order of the lines: the three diameters of the large end, the
    // three of the small end, then the values that exist once.
    QStringList keys{kNomLarge, kEffLarge, kMinorLarge, kNomSmall, kEffSmall, kMinorSmall, kIPF, kProfHeight};
    if (ei == gTextInternal)
        keys << kPreDrill;
    keys << kHelix;
    MakeNodes(keys);
}

void clsThreadData::ExternalThread()
{
    m_Manager.RemoveNode(kPreDrill);
}

void clsThreadData::InternalThread()
{
    // Back at its place of a fresh layout, after the profile height, not at the end: the rows
    // (and the report) are then the same however often the thread type changed.
    clsNode* profile = Find(kProfHeight);
    if (profile && !Find(kPreDrill)) {
        const PropertyEntry& entry = m_PropertyTable.at(EntryOf(kPreDrill));
        m_Manager.AddNodeAfterNode(profile->Node(), entry.Key, entry.Caption, QStringLiteral("AnyDoc"),
                                   QStringLiteral("OpenFolder"));
        return;
    }
    // Reached when the pre-drill line is already there or when there is no profile height line to
    // place it after.
    MakeNode(EntryOf(kPreDrill));
}

// The summary flag has no influence; the rows are the same either way.
void clsThreadData::GetData(NameValueRows& arr, bool /*bIsSummary*/) const
{
    FillData(arr);
}

void clsThreadData::SetLength(const QString& key, const QVariant& value)
{
    // The unit is the one in force at this store, so after a switch of the display unit a length
    // has to be stored again to be shown in the new one.
    StoreWithUnit(key, GetUnitName(), value);
}

QVariant clsThreadData::EffectiveDiameter() const { return Read(kEffDia); }
QVariant clsThreadData::MinorDiameter() const { return Read(kMinorDia); }
QVariant clsThreadData::ProfileHeight() const { return Read(kProfHeight); }
QVariant clsThreadData::NominalDiameter() const { return Read(kNomDiameter); }
// This and the next three read lines that exist only after TaperStandard, just as the nominal,
// effective and minor diameter above belong to the non-taper layout.
QVariant clsThreadData::MinorDiameterLarge() const { return Read(kMinorLarge); }
QVariant clsThreadData::MinorDiameterSmall() const { return Read(kMinorSmall); }
QVariant clsThreadData::MajorDiameterLarge() const { return Read(kNomLarge); }
QVariant clsThreadData::MajorDiameterSmall() const { return Read(kNomSmall); }

void clsThreadData::SetNominalDiameter(const QVariant& dia) { SetLength(kNomDiameter, dia); }
void clsThreadData::SetEffectiveDiameter(const QVariant& dia) { SetLength(kEffDia, dia); }
void clsThreadData::SetMinorDiameter(const QVariant& minorDia) { SetLength(kMinorDia, minorDia); }
void clsThreadData::SetProfileHeight(const QVariant& profHeight) { SetLength(kProfHeight, profHeight); }
void clsThreadData::SetMinorDiameterLarge(const QVariant& minorDia) { SetLength(kMinorLarge, minorDia); }
void clsThreadData::SetMinorDiameterSmall(const QVariant& minorDia) { SetLength(kMinorSmall, minorDia); }
void clsThreadData::SetMajorDiameterLarge(const QVariant& majorDia) { SetLength(kNomLarge, majorDia); }
void clsThreadData::SetMajorDiameterSmall(const QVariant& majorDia) { SetLength(kNomSmall, majorDia); }
void clsThreadData::SetEffectiveDiameterLarge(const QVariant& dia) { SetLength(kEffLarge, dia); }
void clsThreadData::SetEffectiveDiameterSmall(const QVariant& dia) { SetLength(kEffSmall, dia); }

void clsThreadData::SetPredrillHoleDiameter(double preDrillDia)
{
    // Zero, a negative result and NaN all become 0.0. It stays a double, so clsNode formats it as
    // a number and shows it without a unit.
    SetLength(kPreDrill, preDrillDia > 0 ? preDrillDia : 0.0);
}

void clsThreadData::SetIPF(const QVariant& ipfValue)
{
    // Stored without a unit, unlike the lengths and the helix angle.
    Store(kIPF, ipfValue);
}

QVariant clsThreadData::IPF() const
{
    return Read(kIPF);
}

void clsThreadData::SetHelixAngle(double Helix)
{
    // The angle carries the degree unit instead of the length unit, so it does not follow a switch
    // between millimetres and inches.
    StoreWithUnit(kHelix, gTextDeg, Helix);
}

double clsThreadData::HelixAngle() const
{
    const clsNode* node = Find(kHelix);
    // Without a helix line the angle reads as 0, which a caller cannot tell from a stored 0.
    return node ? VariantToDouble(node->value()) : 0;
}
