/*
 * Turns a stored property value into its line in the properties tree and, for a value with
 * details, into child rows below that line. SetValue drives it all: it stores the value, clears or
 * takes out old child rows, lets RefreshNodeText write the line from ShownText, and then has
 * AddDetailNodes build the new rows. Numbers stay stored in metric units and are converted only in
 * the text. Unit and unit text must therefore be set before SetValue, since setting them alone
 * redraws nothing.
 */
#include "model/clsNode.h"

#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "model/PassesGlobals.h"
#include "model/TreeView.h"

#include <QHash>
#include <QScopeGuard>
#include <QTreeWidgetItem>
#include <cmath>
#include <utility>

namespace {

const QString kSeparator = QStringLiteral(" = ");

} // namespace

void clsNode::SetNode(QTreeWidgetItem* node)
{
    // An item that is null or not in a TreeView leaves the tree pointer null and the key empty,
    // and Node() then returns nullptr.
    m_NodeTree = node ? qobject_cast<TreeView*>(node->treeWidget()) : nullptr;
    m_NodeKey = m_NodeTree ? TreeView::Key(node) : QString();
}

QTreeWidgetItem* clsNode::Node() const
{
    return m_NodeTree ? m_NodeTree->Node(m_NodeKey) : nullptr;
}

void clsNode::SetTextBoxUnit(QLineEdit* box)
{
    if (box)
        m_TextBoxUnit = box;
}

void clsNode::SetValue(const QVariant& value)
{
    m_value = value;
    const bool isList = IsListValue(value);
    const bool withDetails = isList && IsValueWithDetails(value);
    // Detail rows about to be replaced leave the tree now and serve again as the new rows.
    QList<QTreeWidgetItem*> oldRows;
    // Rows taken out of the tree belong to this function. The guard deletes them if
    // RefreshNodeText throws before they are handed on; after the hand-over the list is empty and
    // nothing is deleted twice.
    const auto deleteOldRows = qScopeGuard([&] { qDeleteAll(oldRows); });
    // The rows have to be taken before RefreshNodeText runs, because with m_HasDetails set that
    // method deletes the children still in the tree.
    if (withDetails)
        oldRows = TakeChildNodes();
    else if (IsNotSet(value) || isList)
        RemoveChildNodes();
    if (!isList) {
        RefreshNodeText();
        return;
    }
    m_HasDetails = true;
    if (withDetails) {
        const ValueWithDetails pair = value.value<ValueWithDetails>();
        m_value = pair.value;
        RefreshNodeText();
        // The detail rows show their numbers in the length unit.
        m_Unit = GetUnitName();
        AddDetailNodes(pair.details, std::exchange(oldRows, {}));
    }
}

// Formats the value for display, but is no plain getter: for an empty Anvil and for Std it also
// replaces m_value. Only doubles take the numeric branch; a number held as text is shown as it
// stands.
QString clsNode::ShownText()
{
    if (IsDoubleValue(m_value)) {
        const double v = m_value.toDouble();
        QString s = Format(v, GetNumberFormat(3));
        // Lengths are stored in millimetres and speeds in metres per minute: 25.4 is shown as 1
        // inch, and 30.48 as 100 feet/min.
        if (m_Unit == QLatin1String("Inch"))
            s = Format(v * (1 / 25.4), GetNumberFormat(4));
        else if (m_Unit == QLatin1String("feet/min"))
            s = Format(v * (1 / 0.3048), QStringLiteral("#"));
        // Threads per inch are a count, so the value is not converted. A whole number such as 8
        // can come out of the format as "8." or "8,", and the loose decimal sign is cut off.
        if (m_Unit == QLatin1String("tpi") && m_Name == QLatin1String("Pitch")) {
            s = TrimTrailingZeros(Format(v, QStringLiteral("#.###")));
            if (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(',')))
                s.chop(1);
        }
        // Works on the text already converted, so the rounding to a whole number happens in the
        // display unit: 1591.549 becomes 1592.
        if (m_Name == QLatin1String("RPM") || m_Name == QLatin1String("CutSpeed")) {
            double n = 0;
            if (TryCDbl(s, n))
                s = Format(n, QStringLiteral("####"));
        }
        return s;
    }

    // An anvil shown empty means "no anvil": it takes the marker of the language of now.
    if ((IsEmptyValue(m_value) || IsEmptyText(m_value)) && m_Name == QLatin1String("Anvil"))
        m_value = GetLangText(1183);
    QString s = VariantText(m_value);
    if (m_Name == QLatin1String("Std") && !IsNotSet(m_value)) {
        // The standard is stored as "designation@name": the designation is kept, the name shown.
        const int at = s.indexOf(QLatin1Char('@'));
        if (at < 0)
            throw VbError(kVbErrInvalidCall, "A standard value needs designation@name");
        // From "A@B" the node keeps "A" and shows "B". The stored value then has no "@" any more,
        // so passing value() of a Std node back to SetValue throws; a redraw needs the full text
        // again.
        m_value = s.left(at);
        s = s.mid(at + 1);
    }
    return s;
}

void clsNode::RefreshNodeText()
{
    // Runs even when the property has no tree node, because it also settles m_value. If it throws,
    // neither the line nor the unit box has been touched.
    const QString s = ShownText();
    if (IsNotSet(m_value))
        m_Unit.clear();

    if (QTreeWidgetItem* node = Node()) {
        QString text;
        if (!m_HasDetails) {
            double number = 0;
            if (TryCDbl(s, number)) {
                text = m_Description + kSeparator + s;
                if (number != 0) // a zero never shows a unit
                    text += QLatin1Char(' ') + m_UnitText;
            } else {
                text = m_Description + kSeparator + s;
                if (m_Description == gTextInfeedMethod) {
                    // The next sibling is the modified-flank node of the work method.
                    if (QTreeWidgetItem* flank = TreeView::Next(node)) {
                        if (s == gTextModifiedFlank)
                            flank->setText(0, s + kSeparator + QString::number(gModifiedFlankAngle) +
                                                  QLatin1Char(' ') + gTextDeg);
                        else
                            flank->setText(0, QString());
                    }
                }
            }
        } else {
            text = m_Description + kSeparator + s;
            // A line with details gets no unit text, since its numeric rows carry their own.
            // Children still in the tree belong to an earlier value and are deleted here.
            RemoveChildNodes();
        }
        node->setText(0, VbTrim(text));
    }

    if (m_TextBoxUnit)
        m_TextBoxUnit->setText(m_UnitText);
}

void clsNode::AddDetailNodes(const DetailTable& table, QList<QTreeWidgetItem*> reusable)
{
    const auto deleteUnused = qScopeGuard([&] { qDeleteAll(reusable); });
    RemoveChildNodes();
    const bool accumulated = gAccumulatedDetails;
    const int nameCol = accumulated ? 3 : 0;
    const int valueCol = accumulated ? 4 : 1;
    try {
        QTreeWidgetItem* parent = Node();
        if (!m_Tree || !parent)
            throw VbError(kVbErrObjectNotSet, "Object variable not set");
        QList<std::pair<QString, QString>> rows;
        rows.reserve(table.RowCount());
        // Most rows share a unit keyword, so each unit text is looked up once per keyword instead
        // of once per row.
        QHash<QString, QString> unitTexts;
        for (int row = 0; row < table.RowCount(); ++row) {
            const QString& name = table(nameCol, row);
            const QString keyword = UnitKeyword(name);
            auto unit = unitTexts.constFind(keyword);
            if (unit == unitTexts.constEnd())
                unit = unitTexts.insert(keyword, GetUnitText(keyword));
            QString key;
            key.reserve(name.size() + m_Name.size());
            // The property name is appended to keep keys apart in the tree: a row "1" becomes
            // "1Passes" under one property and "1Accumulate" under another.
            key.append(name).append(m_Name);
            rows.append({std::move(key), DetailRowText(name, table(valueCol, row), *unit)});
        }
        m_Tree->AddChildren(parent, rows, QStringLiteral("AnyDoc"), QStringLiteral("OpenFolder"),
                            std::exchange(reusable, {}));
        if (accumulated)
            gAccumulatedDetails = false;
    } catch (const std::exception&) {
        // The rows made so far stay; a switch that was set stays set.
    }
}

// Angle rows are in degrees and the teeth row has no unit; other rows take the length unit that
// SetValue has put into m_Unit.
QString clsNode::UnitKeyword(const QString& key) const
{
    if (key == gTextHelix || key == gTextFlankClearanceLeft || key == gTextFlankClearanceRight)
        return gTextDeg;
    if (key == gTextTeeth)
        return QString();
    return m_Unit;
}

QString clsNode::DetailText(const QString& key, const QString& desc, const QString& unitText)
{
    QString v = GetValuePart(desc);
    double number = 0;
    const bool numeric = TryCDbl(v, number);

    QString text = desc;
    if (key == QLatin1String("Teeth")) {
        // Teeth are shown as a whole number, cut and not rounded: "Teeth = 3.7" becomes "Teeth =
        // 3".
        if (numeric)
            v = CStr(std::trunc(number));
        text = QStringLiteral("Teeth") + kSeparator + v;
    }
    return text + QLatin1Char(' ') + (numeric ? unitText : QString());
}

QString clsNode::DetailRowText(const QString& key, const QString& value, const QString& unitText)
{
    // The common row, a name without "=" and not "Teeth", is written in one piece.
    if (key.contains(QLatin1Char('=')) || key == QLatin1String("Teeth"))
        return DetailText(key, key + kSeparator + value, unitText);
    double number = 0;
    // Trimmed as GetValuePart does, so that both ways of building a row agree on what is a number
    // and gets a unit.
    const bool numeric = TryCDbl(VbTrim(value), number);
    QString text;
    text.reserve(key.size() + kSeparator.size() + value.size() + 1 + (numeric ? unitText.size() : 0));
    text.append(key).append(kSeparator).append(value).append(QLatin1Char(' '));
    if (numeric)
        text.append(unitText);
    return text;
}

void clsNode::AddNode(TreeView* treeControl, const QString& key, const QString& desc, const QString& img,
                      const QString& selImg)
{
    const QString text = DetailText(key, desc, GetUnitText(UnitKeyword(key)));
    QTreeWidgetItem* parent = Node();
    if (!treeControl || !parent)
        throw VbError(kVbErrObjectNotSet, "Object variable not set");
    treeControl->Add(parent, TreeRelationship::Child, key + m_Name, text, img, selImg);
}

QList<QTreeWidgetItem*> clsNode::TakeChildNodes()
{
    QTreeWidgetItem* node = Node();
    return node ? node->takeChildren() : QList<QTreeWidgetItem*>();
}

void clsNode::RemoveChildNodes()
{
    QTreeWidgetItem* node = Node();
    if (!node)
        return;
    // All at once: the tree hears of one removal instead of one per detail row.
    qDeleteAll(node->takeChildren());
}

QString clsNode::GetValuePart(const QString& desc)
{
    const int p = desc.indexOf(QLatin1Char('='));
    if (p < 0)
        return QString();
    // Skips the "=" and the one character after it, as kSeparator writes them: "A = 12" gives
    // "12". Without a blank after the "=" the first character of the value would be lost.
    return VbTrim(desc.mid(p + 2));
}
