// The wizard's controls: made in code at the places and sizes of the window's design (twips).
#include "core/Globals.h"
#include "info/TextRoom.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "wizard/frmKZWizard.h"
#include <QButtonGroup>
#include <QEvent>
#include <QHash>
#include <functional>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <QPalette>

namespace {

// The window is this much wider than designed: the right-hand columns of the tooling and passes
// steps hold their longest captions (filter titles, extra depth) in every language.
constexpr int kExtraWidth = 900;

QLineEdit* lockedBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* plainLabel(QWidget* parent, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QListWidget* listBox(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Runs a layout step again whenever a watched control gets a new font (the interface language's)
// or, for those watched for it, a new size: design heights suit the design font, and a script
// with taller letters needs more room for the same lines.
class Relayout : public QObject {
public:
    Relayout(QObject* owner, std::function<void()> step) : QObject(owner), m_step(std::move(step)) {}
    void WatchFont(QWidget* w) { watch(w, QEvent::FontChange); }
    void WatchSize(QWidget* w) { watch(w, QEvent::Resize); }
    void Run()
    {
        if (m_running)
            return;
        m_running = true;
        m_step();
        m_running = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_watched.value(watched) == event->type())
            Run();
        return false;
    }

private:
    void watch(QWidget* w, QEvent::Type type)
    {
        m_watched.insert(w, type);
        w->installEventFilter(this);
    }
    std::function<void()> m_step;
    QHash<QObject*, QEvent::Type> m_watched;
    bool m_running = false;
};

// The design rectangle of a control in pixels.
QRect DesignRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// A frame's title line: the design's, or the font's when that is taller.
int TitleHeight(const QWidget* frame)
{
    return std::max(TwipsToPixels(240), QFontMetrics(frame->font()).height() + 1);
}

// One exclusive group per frame, as option buttons in one container are.
void groupOptions(QWidget* owner, const QList<QRadioButton*>& buttons)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QRadioButton* b : buttons)
        group->addButton(b);
}

} // namespace

void frmKZWizard::buildControls()
{
    setObjectName(QStringLiteral("frmKZWizard"));
    PlaceTwips(this, 0, 0, 9705 + kExtraWidth, 9465);
    setMinimumSize(size());

    SSTab1 = new WizardTabs(10, this);
    PlaceTwips(SSTab1, 120, 360, 9495 + kExtraWidth, 9045);

    lblStepName = plainLabel(this);
    PlaceTwips(lblStepName, 120, 60, 6000, 285);
    QFont stepFont(QStringLiteral("Arial"), 9);
    stepFont.setBold(true);
    lblStepName->setFont(stepFont);
    QPalette stepPalette = lblStepName->palette();
    stepPalette.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lblStepName->setPalette(stepPalette);

    imgTellan = new QLabel(this);
    PlaceTwips(imgTellan, 7800 + kExtraWidth, 0, 1800, 345);
    Label3 = plainLabel(this);
    PlaceTwips(Label3, 6240, 60, 1500, 285);

    buildPage0(SSTab1->Page(0));
    buildPage1(SSTab1->Page(1));
    buildPage2(SSTab1->Page(2));
    buildPage3(SSTab1->Page(3));
    buildPage5(SSTab1->Page(5));
    buildPage6(SSTab1->Page(6));
    buildPage7(SSTab1->Page(7));
    buildPage8(SSTab1->Page(8));
    buildPage9(SSTab1->Page(9));

    cmdPreviews = new QPushButton(this);
    PlaceTwips(cmdPreviews, 4800, 7320, 1335, 375);
    cmdNext = new QPushButton(this);
    PlaceTwips(cmdNext, 6120, 7320, 1335, 375);
    cmdNext->setDefault(true);
    cmdPreviews->raise();
    cmdNext->raise();
    loadDesignPictures();
}

void frmKZWizard::loadDesignPictures()
{
    const QString misc = gAppPath + QStringLiteral("/img/misc/");
    imgTellan->setPixmap(QPixmap(misc + QStringLiteral("Logo-KZWizard.png")));
    imgTellan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imgSupFinish->LoadPicture(misc + QStringLiteral("super_finish.jpg"));
    imgTailorMade->LoadPicture(misc + QStringLiteral("TailorMade.jpg"));
    imgGettingStarted->LoadPicture(misc + QStringLiteral("GettingStarted.png"));
}

void frmKZWizard::buildPage0(QWidget* page)
{
    imgGettingStarted = new ImageBox(page);
    PlaceTwips(imgGettingStarted, 120, 120, 2895, 4335);
    txtGettingStarted = new QPlainTextEdit(page);
    txtGettingStarted->setReadOnly(true);
    txtGettingStarted->setPlainText(QStringLiteral(
        "KZ Generator chooses the holder, insert and anvil for a thread turned on a lathe and gives "
        "its cutting data and passes.\n\n"
        "1. Thread type: external or internal, right or left hand, and the feed direction.\n"
        "2. Standard: the thread's standard.\n"
        "3. Thread data: pitch, starts, nominal diameter, length and the workpiece material.\n"
        "5. Tooling: the holder, insert and anvil combinations that fit the thread.\n"
        "6. Infeed method.\n"
        "7. Grade, cutting speed and spindle speed.\n"
        "8. Type and number of passes.\n\n"
        "Every choice and result is shown in the properties tree on the left. Finish gives a "
        "summary report that can be printed, saved or sent by e-mail."));
    PlaceTwips(txtGettingStarted, 3120, 120, 6135 + kExtraWidth, 4335);
    chkInitialStep = new QCheckBox(page);
    PlaceTwips(chkInitialStep, 120, 4560, 9135 + kExtraWidth, 315);
}

void frmKZWizard::buildPage1(QWidget* page)
{
    Frame2 = new QGroupBox(page);
    PlaceTwips(Frame2, 120, 120, 4575, 4575);
    lblDefn[2] = plainLabel(Frame2);
    PlaceTwips(lblDefn[2], 120, 240, 4335, 255);
    lstEI = listBox(Frame2);
    PlaceTwips(lstEI, 120, 540, 4335, 1275);
    lblDefn[0] = plainLabel(Frame2);
    PlaceTwips(lblDefn[0], 120, 2040, 4335, 255);
    lstWorkingMethod = listBox(Frame2);
    PlaceTwips(lstWorkingMethod, 120, 2340, 4335, 735);
    imgThreadMethod = new ImageBox(page);
    PlaceTwips(imgThreadMethod, 4800, 120, 4455, 4575);
}

void frmKZWizard::buildPage2(QWidget* page)
{
    lstStandard = listBox(page);
    PlaceTwips(lstStandard, 120, 120, 4575, 3855);
    lstStandard->setMouseTracking(true);
    lstStandard->viewport()->setMouseTracking(true);
    imgStandard = new ImageBox(page);
    PlaceTwips(imgStandard, 4800, 120, 4455, 3855);
    Frame3 = new QGroupBox(page);
    PlaceTwips(Frame3, 120, 4080, 9135 + kExtraWidth, 1215);
    lblDescription = plainLabel(Frame3);
    lblDescription->setWordWrap(true);
    PlaceTwips(lblDescription, 120, 240, 8895 + kExtraWidth, 855);
    Frame4 = new QGroupBox(page);
    PlaceTwips(Frame4, 120, 5400, 9135 + kExtraWidth, 615);
    lblToleranceClass = plainLabel(Frame4);
    PlaceTwips(lblToleranceClass, 120, 240, 8895 + kExtraWidth, 255);
}

void frmKZWizard::buildPage3(QWidget* page)
{
    // The captions' column is 240 twips wider than designed: "Starts:" is longer in Russian.
    auto caption = [&](int index, int left, int top, int width) {
        QLabel* label = plainLabel(page);
        PlaceTwips(label, left, top, width, 255);
        Label2[index] = label;
        return label;
    };
    caption(0, 120, 240, 1575)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(1, 120, 600, 1575)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(2, 120, 960, 1575)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2[2]->setText(QStringLiteral("Do:"));
    caption(3, 120, 1320, 1575)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(12, 120, 1680, 1575)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(4, 120, 4680, 6975);
    // The thread-data grid sits beside a narrower picture: its columns grow to the longest row
    // name and value (tapered standards' names, values of 100 mm and more).
    caption(5, 3420, 1800, 2055);

    cmbPitch = new QComboBox(page);
    PlaceTwips(cmbPitch, 1800, 120, 1095, 315);
    txtPitch = new QLineEdit(page);
    PlaceTwips(txtPitch, 1800, 120, 615, 315);
    txtPitch->hide();
    txtPitchUnit = lockedBox(page);
    PlaceTwips(txtPitchUnit, 3000, 120, 2175, 315);

    txtNumStarts = new QLineEdit(page);
    PlaceTwips(txtNumStarts, 1800, 480, 855, 315);
    UpDownNumStarts = new UpDown(page);
    PlaceTwips(UpDownNumStarts, 2640, 480, 255, 315);

    txtNomDiameter = new QLineEdit(page);
    PlaceTwips(txtNomDiameter, 1800, 840, 4695, 315);
    for (int i = 0; i < 2; ++i) {
        cmbNomDiam[i] = new QComboBox(page);
        PlaceTwips(cmbNomDiam[i], 1800, 840, 4695, 315);
        cmbNomDiam[i]->hide();
    }
    cmbNomDiam[0]->setEditable(true);
    cmbNomDiam[0]->setInsertPolicy(QComboBox::NoInsert);
    cmbNomDiam[0]->setCompleter(nullptr);
    txtNomDiaUnit = lockedBox(page);
    PlaceTwips(txtNomDiaUnit, 6480, 840, 975, 315);

    txtThreadLength = new QLineEdit(page);
    PlaceTwips(txtThreadLength, 1800, 1200, 1095, 315);
    txtThrLengthUnit = lockedBox(page);
    PlaceTwips(txtThrLengthUnit, 3000, 1200, 975, 315);

    txtIPF = new QLineEdit(page);
    PlaceTwips(txtIPF, 1800, 1560, 1095, 315);
    txtIPF->hide();
    Label2[12]->hide();
    cmbIPF = new QComboBox(page);
    PlaceTwips(cmbIPF, 1800, 1560, 1095, 315);
    cmbIPF->hide();

    imgInputData = new ImageBox(page);
    PlaceTwips(imgInputData, 120, 2040, 3195, 2535);

    gridCalculatedFields = new FlexGrid(page);
    PlaceTwips(gridCalculatedFields, 3420, 2040, 3360, 2535);
    gridCalculatedFields->setMouseTracking(true);
    gridCalculatedFields->viewport()->setMouseTracking(true);

    gridMaterials = new FlexGrid(page);
    PlaceTwips(gridMaterials, 120, 5040, 6975, 1815);
}

void frmKZWizard::buildPage5(QWidget* page)
{
    // Left: the combinations, the two pictures side by side and their buttons; right: the filter
    // column. The description runs across the page above Back and Next, clear of them.
    frameTools = new QGroupBox(page);
    PlaceTwips(frameTools, 120, 120, 6615, 2415);
    gridTools = new FlexGrid(frameTools);
    PlaceTwips(gridTools, 120, 240, 6375, 2055);
    lblCombinations = plainLabel(page);
    PlaceTwips(lblCombinations, 120, 2580, 6615, 255);

    imgHolder = new ImageBox(page);
    PlaceTwips(imgHolder, 120, 2880, 3255, 2595);
    imgInsert = new ImageBox(page);
    PlaceTwips(imgInsert, 3480, 2880, 3255, 2595);
    gridHolderDetails = new FlexGrid(page);
    PlaceTwips(gridHolderDetails, 720, 5055, 2655, 420);
    gridInsertDetails = new FlexGrid(page);
    PlaceTwips(gridInsertDetails, 4080, 5055, 2655, 420);
    gridInsertDetails->setMouseTracking(true);
    gridInsertDetails->viewport()->setMouseTracking(true);
    chkHolderGridVisibility = new QCheckBox(page);
    chkInsertGridVisibility = new QCheckBox(page);
    chkHolderGridVisibility->setCheckState(Qt::Checked);
    chkInsertGridVisibility->setCheckState(Qt::Checked);
    PlaceTwips(chkHolderGridVisibility, 3135, 2880, 240, 240);
    PlaceTwips(chkInsertGridVisibility, 6495, 2880, 240, 240);

    imgTailorMade = new ImageBox(page);
    PlaceTwips(imgTailorMade, 1200, 2580, 4215, 4350);
    imgTailorMade->hide();
    lblShape = plainLabel(page);
    lblShape->setAlignment(Qt::AlignCenter);
    lblShape->setWordWrap(true);
    PlaceTwips(lblShape, 120, 120, 6615, 2415);
    lblShape->hide();

    frameSpareParts = new QGroupBox(page);
    PlaceTwips(frameSpareParts, 120, 2880, 6615, 2595);
    frameSpareParts->setAutoFillBackground(true);
    frameSpareParts->hide();
    gridSpareParts = new FlexGrid(frameSpareParts);
    PlaceTwips(gridSpareParts, 120, 240, 6375, 2235);

    cmdSpareParts = new QPushButton(page);
    // Wider than designed: "Spare parts" and "Picture" are long in several languages.
    PlaceTwips(cmdSpareParts, 120, 5580, 2295, 375);
    cmdPicture = new QPushButton(page);
    PlaceTwips(cmdPicture, 2520, 5580, 2295, 375);

    frameUserDefTools = new QFrame(page);
    frameUserDefTools->setFrameShape(QFrame::NoFrame);
    PlaceTwips(frameUserDefTools, 120, 360, 3255, 2055);
    frameUserDefTools->hide();
    lblUserDefHolder = plainLabel(frameUserDefTools, QStringLiteral("Holder"));
    PlaceTwips(lblUserDefHolder, 0, 0, 1035, 255);
    cmbHolderType = new QComboBox(frameUserDefTools);
    PlaceTwips(cmbHolderType, 1080, 0, 2115, 315);
    lblUserDefStyle = plainLabel(frameUserDefTools, QStringLiteral("Style"));
    PlaceTwips(lblUserDefStyle, 0, 420, 1035, 255);
    txtInsertStyle = lockedBox(frameUserDefTools);
    PlaceTwips(txtInsertStyle, 1080, 420, 2115, 315);
    lblUserDefName = plainLabel(frameUserDefTools, QStringLiteral("Name"));
    PlaceTwips(lblUserDefName, 0, 840, 1035, 255);
    txtUserDefHolder = new QLineEdit(frameUserDefTools);
    PlaceTwips(txtUserDefHolder, 1080, 840, 2115, 315);
    lblUserDefInsert = plainLabel(frameUserDefTools, QStringLiteral("Insert"));
    PlaceTwips(lblUserDefInsert, 0, 1260, 1035, 255);
    txtUserdefInsert = new QLineEdit(frameUserDefTools);
    PlaceTwips(txtUserdefInsert, 1080, 1260, 2115, 315);

    cmdUserDefinedTools = new QPushButton(QStringLiteral("User defined"), page);
    cmdUserDefinedTools->setCheckable(true);
    PlaceTwips(cmdUserDefinedTools, 4920, 5580, 1335, 375);
    cmdUserDefinedTools->hide();
    txtUserDefDimension = new QLineEdit(page);
    QPalette yellow = txtUserDefDimension->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    txtUserDefDimension->setPalette(yellow);
    txtUserDefDimension->hide();

    // The filter column: each frame's options stand top to bottom below the frame's title, as
    // high as their font needs.
    constexpr int kColumnLeft = 6840;
    constexpr int kColumnWidth = 2415 + kExtraWidth;
    frameProfile = new QGroupBox(page);
    for (int i = 0; i < 3; ++i)
        optProfile[i] = new QRadioButton(frameProfile);
    frameGradeType = new QGroupBox(page);
    optAll = new QRadioButton(frameGradeType);
    optRegular = new QRadioButton(QStringLiteral("Standard"), frameGradeType);
    OptQ9 = new QRadioButton(QStringLiteral("Q9"), frameGradeType);
    optQPX = new QRadioButton(QStringLiteral("QPX"), frameGradeType);
    optCobalo = new QRadioButton(QStringLiteral("Cobalo"), frameGradeType);
    optZelto = new QRadioButton(QStringLiteral("Zelto"), frameGradeType);
    optTrivane = new QRadioButton(QStringLiteral("Trivane+"), frameGradeType);
    frameCoolType = new QGroupBox(page);
    optAllCool = new QRadioButton(frameCoolType);
    optWithCool = new QRadioButton(frameCoolType);
    optWithoutCool = new QRadioButton(frameCoolType);
    // Beside the tool area, above the description.
    frameHolderFamily = new QGroupBox(page);
    cmbFamily = new QComboBox(frameHolderFamily);

    const QVector<std::pair<QGroupBox*, QVector<QRadioButton*>>> filters = {
        {frameProfile, {optProfile[0], optProfile[1], optProfile[2]}},
        {frameGradeType, {optAll, optRegular, OptQ9, optQPX, optCobalo, optZelto, optTrivane}},
        {frameCoolType, {optAllCool, optWithCool, optWithoutCool}},
    };
    auto* filterColumn = new Relayout(page, [this, filters] {
        const int left = TwipsToPixels(kColumnLeft), width = TwipsToPixels(kColumnWidth);
        int top = TwipsToPixels(120);
        for (const auto& [frame, options] : filters) {
            int y = TitleHeight(frame);
            for (QRadioButton* o : options) {
                const int height = std::max(TwipsToPixels(240), QFontMetrics(o->font()).height());
                o->setGeometry(TwipsToPixels(120), y, width - TwipsToPixels(180), height);
                y += height;
            }
            const int height = y + TwipsToPixels(75);
            frame->setGeometry(left, top, width, height);
            top += height + TwipsToPixels(60);
        }
        const int title = TitleHeight(frameHolderFamily);
        cmbFamily->setGeometry(TwipsToPixels(120), title, TwipsToPixels(2175 + kExtraWidth), TwipsToPixels(315));
        frameHolderFamily->setGeometry(left, top, width, std::max(TwipsToPixels(615), title + cmbFamily->height() + 4));
    });
    for (const auto& [frame, options] : filters) {
        groupOptions(frame, options);
        for (QRadioButton* o : options)
            filterColumn->WatchFont(o);
        filterColumn->WatchFont(frame);
    }
    filterColumn->WatchFont(frameHolderFamily);
    filterColumn->Run();

    frameDescription = new QGroupBox(page);
    lblToolDesc = plainLabel(frameDescription);
    lblToolDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines below the frame's title, clear of Back and Next: a taller font moves Back and
    // Next down with the frame's bottom.
    auto* description = new Relayout(page, [this] {
        const QRect frame = DesignRect(120, 5985, 9135 + kExtraWidth, 960);
        const int title = TitleHeight(frameDescription);
        const int lines = std::max(TwipsToPixels(705), 3 * QFontMetrics(lblToolDesc->font()).lineSpacing());
        lblToolDesc->setGeometry(TwipsToPixels(120), title, TwipsToPixels(8895 + kExtraWidth), lines);
        const int height = std::max(frame.height(), title + lines + 2);
        frameDescription->setGeometry(frame.x(), frame.y(), frame.width(), height);
        const int lower = height - frame.height();
        if (cmdPreviews && cmdNext) {
            cmdPreviews->move(TwipsToPixels(4800), TwipsToPixels(7320) + lower);
            cmdNext->move(TwipsToPixels(6120), TwipsToPixels(7320) + lower);
        }
    });
    description->WatchFont(frameDescription);
    description->WatchFont(lblToolDesc);
    description->Run();

    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setRange(0, 100);
    PlaceTwips(ProgressBar1, 120, 2580, 6615, 255);
    ProgressBar1->hide();
}

void frmKZWizard::buildPage6(QWidget* page)
{
    lstInfeed = listBox(page);
    PlaceTwips(lstInfeed, 120, 120, 4095, 1035);
    static constexpr int kLefts[4] = {120, 2160, 4200, 6240};
    for (int i = 0; i < 4; ++i) {
        imgInfeed[i] = new ImageBox(page);
        PlaceTwips(imgInfeed[i], kLefts[i], 1200, 2010, 1860);
        imgInfeed[i]->SetRaised(false);
        lblInfeedMethod[i] = plainLabel(page);
        lblInfeedMethod[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lblInfeedMethod[i]->setWordWrap(true);
        PlaceTwips(lblInfeedMethod[i], kLefts[i], 3075, 2010, 495);
    }
    Shape1 = new ShapeBox(page);
    Shape1->hide();
    lblRecMethod = plainLabel(page);
    PlaceTwips(lblRecMethod, 240, 3600, 6000, 255);
    QPalette blue = lblRecMethod->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblRecMethod->setPalette(blue);

    Label2[6] = plainLabel(page);
    PlaceTwips(Label2[6], 240, 4920, 2895, 255);
    Label2[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2[6]->setPalette(blue);
    FlankAngle = new QLineEdit(page);
    PlaceTwips(FlankAngle, 3240, 4920, 375, 315);
    Label2[7] = plainLabel(page, QStringLiteral("o"));
    Label2[7]->setAlignment(Qt::AlignCenter);
    PlaceTwips(Label2[7], 3600, 4800, 255, 255);

    // The four methods stay in view whatever the font's height; what stands below moves down.
    QVector<std::pair<QWidget*, QRect>> below;
    for (QWidget* w : std::initializer_list<QWidget*>{imgInfeed[0], imgInfeed[1], imgInfeed[2], imgInfeed[3],
                                                      lblInfeedMethod[0], lblInfeedMethod[1], lblInfeedMethod[2],
                                                      lblInfeedMethod[3], lblRecMethod, Label2[6], FlankAngle, Label2[7]})
        below.push_back({w, w->geometry()});
    auto* infeed = new Relayout(page, [this, below] {
        const QRect design = DesignRect(120, 120, 4095, 1035);
        const int row = lstInfeed->count() > 0 ? lstInfeed->sizeHintForRow(0) : QFontMetrics(lstInfeed->font()).height();
        const int rows = std::max(4, lstInfeed->count());
        const int height = std::max(design.height(), rows * row + 2 * lstInfeed->frameWidth());
        lstInfeed->setGeometry(design.x(), design.y(), design.width(), height);
        for (const auto& [w, rect] : below)
            w->move(rect.x(), rect.y() + height - design.height());
    });
    infeed->WatchFont(lstInfeed);
    connect(lstInfeed->model(), &QAbstractItemModel::rowsInserted, infeed, &Relayout::Run);
}

void frmKZWizard::buildPage7(QWidget* page)
{
    gridCarbides = new FlexGrid(page);
    // As wide as the note below it: the speed headers are long in several languages.
    PlaceTwips(gridCarbides, 120, 120, 9135 + kExtraWidth, 1575);
    gridCarbides->SetBackColorSel(QColor(0, 0, 255));
    Label7 = plainLabel(page);
    Label7->setWordWrap(true);
    PlaceTwips(Label7, 120, 1725, 9135 + kExtraWidth, 420);
    QPalette blue = Label7->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label7->setPalette(blue);

    for (int i = 0; i < 3; ++i) {
        lblDesc[i] = plainLabel(page);
        PlaceTwips(lblDesc[i], 240, i == 1 ? 2160 : (i == 0 ? 2520 : 2880), 2655, 255);
    }
    txtCarbide = lockedBox(page);
    txtCarbide->setAlignment(Qt::AlignCenter);
    QFont bold = txtCarbide->font();
    bold.setBold(true);
    txtCarbide->setFont(bold);
    PlaceTwips(txtCarbide, 3000, 2160, 1035, 315);
    txtSpeed = new QLineEdit(page);
    txtSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(txtSpeed, 3000, 2520, 1035, 315);
    UpDownSpeed = new UpDown(page);
    PlaceTwips(UpDownSpeed, 4080, 2520, 240, 315);
    UpDownSpeed->SetBuddy(txtSpeed);
    UpDownSpeed->SetMax(9999);
    txtSpeedUnit = lockedBox(page);
    // Room for the longest unit name, feet per minute in the Romance and Slavic languages.
    PlaceTwips(txtSpeedUnit, 4440, 2520, 1335, 315);
    txtRPM = new QLineEdit(page);
    txtRPM->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(txtRPM, 3000, 2880, 1035, 315);
    UpDownRPM = new UpDown(page);
    PlaceTwips(UpDownRPM, 4080, 2880, 240, 315);
    UpDownRPM->SetBuddy(txtRPM);
    UpDownRPM->SetMax(99999);
    imgCutting = new ImageBox(page);
    imgCutting->setFrameShape(QFrame::Box);
    PlaceTwips(imgCutting, 240, 3360, 6390, 1590);
}

void frmKZWizard::buildPage8(QWidget* page)
{
    Frame1 = new QGroupBox(page);
    PlaceTwips(Frame1, 120, 120, 4095, 2295);
    optModVolume = new QRadioButton(Frame1);
    optConstVolume = new QRadioButton(Frame1);
    optConstDepth = new QRadioButton(Frame1);
    optTrivanePass = new QRadioButton(QStringLiteral("Trivane+"), Frame1);
    PlaceTwips(optModVolume, 120, 240, 3855, 315);
    PlaceTwips(optConstVolume, 120, 600, 3855, 315);
    PlaceTwips(optConstDepth, 120, 960, 3855, 315);
    PlaceTwips(optTrivanePass, 120, 1320, 3855, 315);
    groupOptions(Frame1, {optModVolume, optConstVolume, optConstDepth, optTrivanePass});
    chkZeroCut = new QCheckBox(Frame1);
    PlaceTwips(chkZeroCut, 120, 1800, 2640, 315);
    txtZeroCut = new QLineEdit(Frame1);
    PlaceTwips(txtZeroCut, 2820, 1800, 555, 315);
    txtZeroCutUnit = lockedBox(Frame1);
    PlaceTwips(txtZeroCutUnit, 3420, 1800, 555, 315);

    Label1 = plainLabel(page);
    PlaceTwips(Label1, 4320, 240, 3495, 255);
    txtNumPasses = new QLineEdit(page);
    PlaceTwips(txtNumPasses, 7920, 120, 615, 315);
    UpDownPasses = new UpDown(page);
    PlaceTwips(UpDownPasses, 8535, 120, 240, 315);
    Label4 = plainLabel(page);
    Label4->setWordWrap(true);
    PlaceTwips(Label4, 4320, 510, 4935, 435);
    imgPassesType = new ImageBox(page);
    PlaceTwips(imgPassesType, 4320, 960, 4935, 1455);
    imgSupFinish = new ImageBox(page);
    PlaceTwips(imgSupFinish, 4320, 960, 4935, 1455);
    imgSupFinish->hide();

    gridPasses = new FlexGrid(page);
    // Long headers over columns of short numbers break in two rather than push the diameter
    // column out of the frame.
    gridPasses->SetWrapFixedRows(true);
    // The extra width goes two thirds to the passes grid (its columns widen with their headers),
    // one third to the extra-depth column beside it.
    constexpr int kGridExtra = kExtraWidth * 2 / 3;
    constexpr int kRight = 6240 + kGridExtra;
    constexpr int kRightWidth = 3015 + kExtraWidth - kGridExtra;
    PlaceTwips(gridPasses, 120, 2520, 6015 + kGridExtra, 3015);
    gridPassesTotal = new FlexGrid(page);
    PlaceTwips(gridPassesTotal, 120, 5580, 6015 + kGridExtra, 315);

    lblTotalDepth = plainLabel(page);
    PlaceTwips(lblTotalDepth, kRight, 2520, kRightWidth, 255);
    txtTotalDepth = new QLineEdit(page);
    PlaceTwips(txtTotalDepth, kRight, 2820, 975, 315);

    chkExtraDepth = new QCheckBox(page);
    PlaceTwips(chkExtraDepth, kRight, 3240, kRightWidth, 315);
    txtExtraDepth = new QLineEdit(page);
    PlaceTwips(txtExtraDepth, kRight, 3600, 975, 315);
    txtExtraDepthUnit = lockedBox(page);
    PlaceTwips(txtExtraDepthUnit, kRight + 1020, 3600, 975, 315);
    imgExtraDepth = new ImageBox(page);
    PlaceTwips(imgExtraDepth, kRight, 4020, 3015, 1455);

    Line1 = new QFrame(page);
    Line1->setFrameShape(QFrame::HLine);
    PlaceTwips(Line1, 120, 6000, 9135 + kExtraWidth, 30);
    lblDFinalExplanation = plainLabel(page);
    PlaceTwips(lblDFinalExplanation, 120, 6120, 9135 + kExtraWidth, 255);
}

void frmKZWizard::buildPage9(QWidget* page)
{
    cmdViewReport = new QPushButton(page);
    PlaceTwips(cmdViewReport, 120, 120, 1335, 375);
    cmdViewReport->hide();
}

void frmKZWizard::FitCalculatedFieldsColumns()
{
    FlexGrid* grid = gridCalculatedFields;
    if (grid->Cols() < 2)
        return;
    const int design[2] = {1955, 1100};
    // Refitted at every change of the thread: the same captions come again and again.
    static TextWidths widths;
    const QFont font = grid->font();
    // The item view's text margins each side and the cell's grid line.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    int total = 0;
    for (int c = 0; c < 2; ++c) {
        int widest = 0;
        for (int r = 0; r < grid->Rows(); ++r)
            widest = std::max(widest, widths.Width(font, grid->TextMatrix(r, c)) + margin);
        const int twips = std::max(design[c], PixelsToTwips(widest + 1));
        grid->SetColWidth(c, twips);
        total += TwipsToPixels(twips);
    }
    int rows = 0;
    for (int r = 0; r < grid->Rows(); ++r)
        rows += grid->rowHeight(r);
    const int frame = 2 * grid->frameWidth();
    const int scroll = rows + frame > grid->height() ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int room = grid->parentWidget()->width() - TwipsToPixels(240) - grid->x();
    grid->resize(std::clamp(total + frame + scroll, TwipsToPixels(3360), room), grid->height());
}
