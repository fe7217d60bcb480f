/*
 * Holds the machining values as property lines under one root node and keeps cutting speed and
 * spindle speed in step through m_NominalDiameter. The constructor fills the property table before
 * it makes the root and the lines, which are built from its entries. A setter finds its node by
 * key and stores through it, and the node then redraws its own line. The diameter has to be set
 * before a speed is stored, because the conversion uses the diameter of that moment and is not
 * repeated when it changes later.
 */
#include "model/clsCuttingData.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"

#include <cmath>

std::unique_ptr<clsCuttingData> gCuttingData;

namespace {

const QString kMaterial = QStringLiteral("Material");
const QString kCarbide = QStringLiteral("Carbide");
const QString kCutSpeed = QStringLiteral("CutSpeed");
const QString kRPM = QStringLiteral("RPM");
const QString kPasses = QStringLiteral("Passes");
const QString kAccumulate = QStringLiteral("Accumulate");
const QString kTypeOfPasses = QStringLiteral("TypeOfPasses");
const QString kMachTime = QStringLiteral("MachTime");
const QString kExtraDepth = QStringLiteral("ExtraDepth");

constexpr double kPi = 3.14159265358979;

} // namespace

clsCuttingData::clsCuttingData()
{
    InitializePropertyTable();
    MakeRootNode();
    m_ZeroCut = 0;
    InitializeNodes();
}

void clsCuttingData::InitializePropertyTable()
{
    SetPropertyTable({{QStringLiteral("CutData"), 1151},
                      {kMaterial, 1157},
                      {kCarbide, 1158},
                      {kCutSpeed, 1152},
                      {kRPM, 1153},
                      {kPasses, 1154},
                      {kAccumulate, 2028},
                      {kTypeOfPasses, 1155},
                      {kMachTime, 1156},
                      {kExtraDepth, 2029}});
    // Index 3 is the place of CutSpeed in the table above, so the two have to change together.
    m_UnitBoxes[3] = WizardUnitBox(QStringLiteral("txtSpeedUnit"));
}

void clsCuttingData::InitializeNodes()
{
    // Entry 0 is the root node CutData, so the property lines start at 1.
    for (int i = 1; i < m_PropertyTable.size(); ++i)
        MakeNode(i);
}

QVariant clsCuttingData::ExtraDepth() const
{
    return Read(kExtraDepth);
}

void clsCuttingData::SetExtraDepth(const QVariant& ExtraDepthHeight)
{
    StoreWithUnit(kExtraDepth, GetUnitName(), ExtraDepthHeight);
}

namespace {

// The keyword also steers clsNode::ShownText: with "feet/min" it converts the stored metres per
// minute for display, with "m/min" it shows them as they are.
QString SpeedUnit()
{
    return gUnitIsInch == 1 ? QStringLiteral("feet/min") : QStringLiteral("m/min");
}

} // namespace

void clsCuttingData::SetCuttingSpeed(const QVariant& speed)
{
    clsNode* speedNode = Find(kCutSpeed);
    if (!speedNode)
        return;
    // Unit and unit text go in before the value, because the line is redrawn only by SetValue.
    speedNode->SetUnit(SpeedUnit());
    SetNodeUnitText(speedNode);
    speedNode->SetValue(speed);

    clsNode* rpmNode = Find(kRPM);
    if (!rpmNode || m_NominalDiameter == 0)
        return;
    // The factor 1000 turns metres into millimetres: 100 m/min on a diameter of 20 mm gives 100 *
    // 1000 / pi / 20, about 1591.5 rpm. The node is written directly instead of through SetRPM,
    // which would write the speed again.
    rpmNode->SetValue(VariantToDouble(speed) * 1000 / kPi / m_NominalDiameter);
}

void clsCuttingData::ShowInDisplayUnit()
{
    if (clsNode* speedNode = Find(kCutSpeed)) {
        speedNode->SetUnit(SpeedUnit());
        SetNodeUnitText(speedNode);
        // Storing the same value again redraws the line in the new unit; the number itself stays
        // in metres per minute.
        speedNode->SetValue(speedNode->value());
    }
    if (Find(kExtraDepth))
        SetExtraDepth(ExtraDepth());
}

void clsCuttingData::SetRPM(const QVariant& rpmVal)
{
    clsNode* rpmNode = Find(kRPM);
    if (!rpmNode)
        return;
    SetNodeUnitText(rpmNode);
    rpmNode->SetValue(rpmVal);

    clsNode* speedNode = Find(kCutSpeed);
    if (!speedNode)
        return;
    try {
        // The reverse of the formula in SetCuttingSpeed: 1000 rpm on 20 mm gives about 62.8 m/min.
        speedNode->SetValue(m_NominalDiameter * (kPi * VariantToDouble(rpmVal)) / 1000);
    } catch (const std::exception&) {
        // An RPM that is not a number (the marker of a reset) leaves the speed as it is.
    }
}

void clsCuttingData::SetNumberPasses(const QVariant& NumPasses) { Store(kPasses, NumPasses); }
void clsCuttingData::SetNumberAcc(const QVariant& NumPasses) { Store(kAccumulate, NumPasses); }
void clsCuttingData::SetTypePasses(const QVariant& typeOfpasses) { Store(kTypeOfPasses, typeOfpasses); }
void clsCuttingData::SetMaterial(const QVariant& mat) { Store(kMaterial, mat); }
void clsCuttingData::SetCarbide(const QVariant& carb) { Store(kCarbide, carb); }

void clsCuttingData::SetMachiningTime(const QVariant& MachTime)
{
    clsNode* node = Find(kMachTime);
    if (!node)
        return;
    const bool numeric = IsNumberValue(MachTime) || (IsText(MachTime) && IsNumeric(MachTime.toString()));
    if (numeric) {
        const double t = VariantToDouble(MachTime);
        if (t >= 0) {
            // Whole minutes are split off first and the remaining fraction becomes seconds: 2.75
            // gives 2 minutes and 60 * 0.75 = 45 seconds, stored as "2 ' 45 ''".
            const int16_t minutes = CInt(std::floor(t));
            const int16_t seconds = CInt(60 * (t - minutes));
            node->SetValue(QStringLiteral("%1 ' %2 ''").arg(minutes).arg(seconds));
        }
    } else {
        node->SetValue(MachTime);
    }
    node->SetUnit(QString());
    SetNodeUnitText(node);
}

QVariant clsCuttingData::CuttingSpeed() const
{
    const clsNode* node = Find(kCutSpeed);
    if (!node)
        return QVariant();
    return IsNotSet(node->value()) ? QVariant(0.0) : node->value();
}

QVariant clsCuttingData::RPM() const { return Read(kRPM); }
QVariant clsCuttingData::NumberPasses() const { return Read(kPasses); }
QVariant clsCuttingData::Material() const { return Read(kMaterial); }
