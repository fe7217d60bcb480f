/*
 * Keeps the basic data of a thread, among them its standard, designation, pitch and number of
 * starts, in nodes that are found by key. Nodes come and go with the chosen standard, so the
 * methods look them up on each call and must cope with a missing one. The lead is derived: setting
 * the pitch or the number of starts recalculates it. Store the standard before the pitch, because
 * the pitch unit is looked up from it.
 */
#include "model/clsAppData.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "catalogue/ThreadLookups.h"

// Null until an object is assigned; the pointer owns that object.
std::unique_ptr<clsAppData> gAppData;

namespace {

const QString kEI = QStringLiteral("EI");
const QString kRL = QStringLiteral("RL");
const QString kStd = QStringLiteral("Std");
const QString kThreadDes = QStringLiteral("ThreadDes");
const QString kNomDia = QStringLiteral("NomDia");
const QString kPitch = QStringLiteral("Pitch");
const QString kLength = QStringLiteral("Length");
const QString kNumStarts = QStringLiteral("NumStarts");
const QString kLead = QStringLiteral("LeadKey");

const QString kAnyDoc = QStringLiteral("AnyDoc");
const QString kOpenFolder = QStringLiteral("OpenFolder");

} // namespace

// The order matters: InitializeNodes walks the property table, so the table has to be filled
// first.
clsAppData::clsAppData() : PitchUnitSource([](const QString& standard) { return ReadPitchUnit(standard); })
{
    InitializePropertyTable();
    MakeRootNode();
    InitializeNodes();
}

void clsAppData::InitializePropertyTable()
{
    // InitializeNodes makes the nodes in this order. The numbers 1150 and 1148 are used again for
    // the captions when those two nodes are added back later, so change them in both places.
    SetPropertyTable({{QStringLiteral("Application"), 1141},
                      {kEI, 1142},
                      {kRL, 1143},
                      {kStd, 1093},
                      {kThreadDes, 1150},
                      {kNomDia, 1148},
                      {kPitch, 1144},
                      {kLength, 1146},
                      {kNumStarts, 1147},
                      {kLead, 1149}});
    // The index is the property's place in the table above, counted from 0: NomDia is 5, Pitch 6
    // and Length 7. Moving a table row means renumbering these, and also the uses of box 5 below.
    m_UnitBoxes[5] = WizardUnitBox(QStringLiteral("txtNomDiaUnit"));
    m_UnitBoxes[6] = WizardUnitBox(QStringLiteral("txtPitchUnit"));
    m_UnitBoxes[7] = WizardUnitBox(QStringLiteral("txtThrLengthUnit"));
}

void clsAppData::InitializeNodes()
{
    // Starts at 1 because row 0 is the application entry and not a property of the thread.
    for (int i = 1; i < m_PropertyTable.size(); ++i)
        MakeNode(i);
}

void clsAppData::SetExternalInternal(const QString& ei)
{
    Store(kEI, ei);
}

QString clsAppData::ExternalInternal() const
{
    return ReadText(kEI);
}

// Writes the node's second value, which ei() reads back, while SetExternalInternal goes through
// Store.
void clsAppData::SetEi(const QString& ei)
{
    if (clsNode* node = Find(kEI))
        node->SetValue2(ei);
}

QString clsAppData::ei() const
{
    const clsNode* node = Find(kEI);
    return node ? VariantText(node->Value2()) : QString();
}

void clsAppData::SetRightLeft(const QString& RL)
{
    Store(kRL, RL);
}

QString clsAppData::RightLeft() const
{
    return ReadText(kRL);
}

QString clsAppData::RL() const
{
    return RightLeft().left(1);
}

void clsAppData::SetStandard(const QVariant& Std)
{
    Store(kStd, Std);
}

QVariant clsAppData::Standard() const
{
    return Read(kStd);
}

// The unit comes from the stored standard, or is the current unit when the source answers with the
// not-set marker. The lead comes last because it reads both the unit and the value set here.
void clsAppData::SetPitch(const QVariant& ptch)
{
    clsNode* node = Find(kPitch);
    if (!node)
        return;
    const QString answer = PitchUnitSource ? PitchUnitSource(VariantText(Standard())) : QString();
    node->SetUnit(answer == gTextUndefined ? GetUnitName() : answer);
    SetNodeUnitText(node);
    node->SetValue(ptch);
    CalculateLead();
}

QVariant clsAppData::pitch() const
{
    return Read(kPitch);
}

QString clsAppData::PitchUnit() const
{
    const clsNode* node = Find(kPitch);
    return node ? node->Unit() : QString();
}

void clsAppData::SetThreadLength(const QVariant& leng)
{
    StoreWithUnit(kLength, GetUnitName(), leng);
}

QVariant clsAppData::threadLength() const
{
    const clsNode* node = Find(kLength);
    return node ? ZeroWhenNotSet(node->value(), true) : QVariant();
}

void clsAppData::SetNumberStarts(int16_t num)
{
    if (clsNode* node = Find(kNumStarts)) {
        node->SetValue(QVariant::fromValue<short>(num));
        CalculateLead();
    }
}

int16_t clsAppData::NumberStarts() const
{
    const clsNode* node = Find(kNumStarts);
    if (!node)
        return 0;
    // A number never written or not set is answered with 0 here, since a text that is no number
    // would make the conversion throw.
    const QVariant v = node->value();
    if (IsNotSet(v) || IsEmptyText(v))
        return 0;
    return VariantToInt16(v);
}

void clsAppData::SetNominalDiameter(const QVariant& nomDia)
{
    StoreWithUnit(kNomDia, GetUnitName(), nomDia);
    ShowNominalDiameterUnit();
}

void clsAppData::ShowNominalDiameterUnit()
{
    // Without its node (tapered standards) the box beside the typed diameter still tells its unit.
    if (!Find(kNomDia) && m_UnitBoxes.value(5))
        m_UnitBoxes[5]->setText(GetUnitText(GetUnitName()));
}

// Unlike threadLength, this turns only the not-set marker into 0; an empty text is returned as it
// is.
QVariant clsAppData::NominalDiameter() const
{
    const clsNode* node = Find(kNomDia);
    return node ? ZeroWhenNotSet(node->value(), false) : QVariant();
}

void clsAppData::SetThreadDesignation(const QVariant& thDesign)
{
    Store(kThreadDes, thDesign);
}

QVariant clsAppData::ThreadDesignation() const
{
    return Read(kThreadDes);
}

// Multiplies the pitch by the number of starts: 8 tpi is a pitch of 25.4 / 8 = 3.175 mm, which
// with 2 starts gives 6.35. Nothing happens unless all three nodes exist.
void clsAppData::CalculateLead()
{
    clsNode* lead = Find(kLead);
    const clsNode* pitchNode = Find(kPitch);
    const clsNode* starts = Find(kNumStarts);
    if (!lead || !pitchNode || !starts)
        return;
    try {
        const QString unit = pitchNode->Unit();
        double pitchMm = 0;
        if (unit == QLatin1String("mm") || unit == QLatin1String("Inch")) {
            pitchMm = VariantToDouble(pitchNode->value());
        } else if (unit == QLatin1String("tpi")) {
            const double tpi = VariantToDouble(pitchNode->value());
            // A floating-point division by zero would give infinity without an error; throwing
            // leads to the handler below.
            if (tpi == 0)
                throw VbError(kVbErrDivisionByZero, "Division by zero");
            pitchMm = 25.4 / tpi;
        }
        // A number of starts never written (the empty text) or not set cannot give a lead.
        const double leadMm = pitchMm * VariantToDouble(starts->value());
        lead->SetUnit(GetUnitName());
        SetNodeUnitText(lead);
        lead->SetValue(leadMm);
    } catch (const std::exception&) {
        // A pitch or number of starts that cannot be converted marks the lead as not set, so that
        // no earlier result stays on show.
        lead->SetValue(gTextUndefined);
    }
}

void clsAppData::WithDesignation()
{
    const QString caption = GetLangText(1150);
    if (clsNode* std = Find(kStd))
        m_Manager.AddNodeAfterNode(std->Node(), kThreadDes, caption, kAnyDoc, kOpenFolder);
}

void clsAppData::WithoutDesignation()
{
    m_Manager.RemoveNode(kThreadDes);
}

// Only H90 keeps a nominal diameter node here, placed after the number of starts. For other
// standards the node has to be removed first, because ShowNominalDiameterUnit writes to the box
// only when there is no node.
void clsAppData::TaperStandard()
{
    if (VariantText(Standard()) != QLatin1String("H90")) {
        m_Manager.RemoveNode(kNomDia);
        ShowNominalDiameterUnit();
        return;
    }
    if (clsNode* starts = Find(kNumStarts))
        m_Manager.AddNodeAfterNode(starts->Node(), kNomDia, GetLangText(1148), kAnyDoc, kOpenFolder,
                                   m_UnitBoxes.value(5));
}

// The node is placed after the thread designation, so that node must exist first; without it
// nothing is added.
void clsAppData::NonTaperStandard()
{
    const QString caption = GetLangText(1148);
    if (clsNode* designation = Find(kThreadDes))
        m_Manager.AddNodeAfterNode(designation->Node(), kNomDia, caption, kAnyDoc, kOpenFolder,
                                   m_UnitBoxes.value(5)); // the re-made line keeps its unit box
}
