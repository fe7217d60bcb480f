/*
 * Keeps the working method and the infeed method as texts of tree nodes under one root. The
 * constructor sets the property table first, because the nodes are built from it; the picture file
 * name lives outside the tree and starts as the not-set marker.
 */
#include "model/clsWorkMethod.h"

#include "core/modUIStrings.h"

std::unique_ptr<clsWorkMethod> gWorkMethod;

namespace {

const QString kMethod = QStringLiteral("Method");
const QString kInfMethod = QStringLiteral("InfMethod");

} // namespace

clsWorkMethod::clsWorkMethod()
{
    InitializePropertyTable();
    MakeRootNode();
    InitializeNodes();
    m_PictureFile = gTextUndefined;
}

void clsWorkMethod::InitializePropertyTable()
{
    // "Flank" must stay the next sibling of "InfMethod": the infeed node writes its text.
    SetPropertyTable({{QStringLiteral("WorkMethod"), 1159}, {kMethod, 1160}, {kInfMethod, 1161},
                      {QStringLiteral("Flank"), 1061}});
}

void clsWorkMethod::InitializeNodes()
{
    // Entry 0 is the root, already made; entries 1 to 3 become its children in table order.
    for (int i = 1; i < m_PropertyTable.size(); ++i)
        MakeNode(i);
}

void clsWorkMethod::SetMethod(const QString& methodStr)
{
    Store(kMethod, methodStr);
}

QString clsWorkMethod::Method() const
{
    return ReadText(kMethod);
}

void clsWorkMethod::SetInfeedMethod(const QString& InfMethod)
{
    Store(kInfMethod, InfMethod);
}
