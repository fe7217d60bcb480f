// The row filter built from the four filters of the tooling step.
#include "ToolsUiFixture.h"

namespace {

// Checks the filter text that BuildToolsFilter leaves in m_ToolFilter. Each FilterCase gives a
// thread standard and the state of the family, coolant, style and profile controls; the test sets
// these, calls the builder and compares the text exactly, including the case of "and". A filter
// left at its All choice adds no condition. The style has to be set before the family and profile,
// since choosing one can change both.
enum Coolant { AllCool, WithCool, WithoutCool };

struct FilterCase {
    const char* standard;
    int profile; // optProfile index
    const char* family;
    Coolant coolant;
    const char* style; // option name
    bool extended;
    const char* expected;
};

// Lets GoogleTest name the failing case in readable form; coolant prints as its enum number.
std::ostream& operator<<(std::ostream& os, const FilterCase& c)
{
    return os << c.standard << "/" << c.profile << "/" << c.family << "/" << c.coolant << "/" << c.style << "/" << c.extended;
}

// Where a style stands for two QPX values, the other conditions are repeated in both halves of the
// OR. AND binds tighter, so "Coolant='1' AND QPX='0' OR QPX='11'" would let QPX 11 rows through
// whatever their coolant. A quote inside a family name is doubled to stay within its literal.
const FilterCase kCases[] = {
    {"BSP", 0, "All", AllCool, "optAll", false, "Standard = 'W'"},
    {"BSP", 1, "All", AllCool, "optAll", false, "Standard = '55'"},
    {"BSW", 1, "All", AllCool, "optAll", false, "Standard = '55'"},
    {"ISO", 1, "All", AllCool, "optAll", false, "Standard = '60'"},
    {"UN", 0, "All", AllCool, "optAll", false, "Standard = 'UN'"},
    {"TR", 1, "All", AllCool, "optAll", false, "Standard = ''"},
    {"ISO", 1, "X", WithCool, "OptQ9", false, "Standard = '60' and HolderType='X' and Coolant='1' and QPX='4'"},
    {"ISO", 2, "All", AllCool, "optRegular", false, "QPX='0'"},
    {"ISO", 2, "All", AllCool, "optRegular", true, "QPX='0' OR QPX='11'"},
    {"ISO", 2, "All", WithCool, "optRegular", false, "Coolant='1' AND QPX='0'"},
    {"ISO", 2, "All", WithCool, "optRegular", true, "(Coolant='1' AND QPX='0') OR (Coolant='1' AND QPX='11')"},
    {"ISO", 2, "X", AllCool, "optRegular", true, "HolderType='X' and QPX='0'"},
    {"ISO", 2, "Zelto-Steel", AllCool, "optRegular", false, "HolderType='Zelto-Steel' and QPX='9'"},
    {"ISO", 2, "All", AllCool, "optTrivane", false, "QPX='3' OR QPX='10'"},
    {"ISO", 0, "X", WithoutCool, "optTrivane", false,
     "(Standard = 'ISO' and HolderType='X' and Coolant='0' AND QPX='3') OR "
     "(Standard = 'ISO' and HolderType='X' and Coolant='0' AND QPX='10')"},
    {"ISO", 2, "All", AllCool, "optAll", false, ""},
    {"ISO", 2, "All", AllCool, "optAll", true, ""},
    {"ISO", 2, "O'Brien", AllCool, "optAll", false, "HolderType='O''Brien'"},
    {"UN", 2, "All", AllCool, "optQPX", false, "QPX='1'"},
    {"UN", 2, "All", AllCool, "optCobalo", false, "QPX='2'"},
    {"UN", 2, "All", AllCool, "optZelto", false, "QPX='9'"},
    {"UN", 2, "X", WithCool, "optZelto", false, "HolderType='X' and Coolant='1' and QPX='9'"},
    {"ISO", 2, "All", WithoutCool, "optAll", false, "Coolant='0'"},
};

class FilterTextTest : public ToolsUiTest, public ::testing::WithParamInterface<FilterCase> {
};

} // namespace

TEST_P(FilterTextTest, BuildsTheRowFilter)
{
    const FilterCase& c = GetParam();
    frmKZWizard* w = wizard_;
    {
        const QSignalBlocker block(w->cmbFamily);
        w->cmbFamily->clear();
        for (const char* f : {"All", "X", "Zelto-Steel", "O'Brien"})
            w->cmbFamily->addItem(QString::fromUtf8(f));
        // Adding to an empty combo box selects item 0, so this clears the choice again.
        w->cmbFamily->setCurrentIndex(-1);
    }
    // The style first: every style but All puts the family back to item 0.
    const std::map<std::string, QRadioButton*> styles = {
        {"optAll", w->optAll}, {"optRegular", w->optRegular}, {"OptQ9", w->OptQ9}, {"optQPX", w->optQPX},
        {"optCobalo", w->optCobalo}, {"optZelto", w->optZelto}, {"optTrivane", w->optTrivane}};
    // at() throws on a misspelt option name, where a lookup that returned a null button would
    // crash.
    styles.at(c.style)->setChecked(true);
    w->cmbFamily->setCurrentIndex(w->cmbFamily->findText(QString::fromUtf8(c.family)));
    (c.coolant == AllCool ? w->optAllCool : c.coolant == WithCool ? w->optWithCool : w->optWithoutCool)->setChecked(true);
    w->optProfile[c.profile]->setChecked(true);
    gExtendedMode = c.extended;

    // Called directly, so the text reflects all the settings above, whatever the controls'
    // handlers built on the way.
    w->BuildToolsFilter(QString::fromLatin1(c.standard));
    EXPECT_EQ(w->m_ToolFilter, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterTextTest, ::testing::ValuesIn(kCases));
