/*
 * Builds a pane with a single tree and keeps the tree as large as the pane. The constructor
 * creates the tree and gives it font and icons before Form_Load, which needs it to exist. The
 * language's charset reaches the tree as a dynamic property.
 */
#include "model/frmTreef.h"

#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "langmngr/IKZLanguageManager.h"
#include "model/TreeView.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

namespace {

// At 96 dpi a pixel is 15 twips: 3420 / 15 = 228 and 5340 / 15 = 356.
constexpr int kDesignWidthPx = 228;  // 3420 twips
constexpr int kDesignHeightPx = 356; // 5340 twips
constexpr int kKoreanCharset = 129;

QHash<QString, QIcon> MakeImageList()
{
    QStyle* style = QApplication::style();
    return {
        {QStringLiteral("Morlak"), style->standardIcon(QStyle::SP_ComputerIcon)},
        {QStringLiteral("MorlakKZFeb2012"), style->standardIcon(QStyle::SP_DriveHDIcon)},
        {QStringLiteral("CabClose"), style->standardIcon(QStyle::SP_DirClosedIcon)},
        {QStringLiteral("CabOpen"), style->standardIcon(QStyle::SP_DirOpenIcon)},
        {QStringLiteral("AnyDoc"), style->standardIcon(QStyle::SP_FileIcon)},
        {QStringLiteral("OpenFolder"), style->standardIcon(QStyle::SP_DirOpenIcon)},
    };
}

} // namespace

frmTreef::frmTreef(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Data Summary"));
    // The window is still hidden, so Qt holds the resize event back until it is shown; resizeEvent
    // uses tvwFolders, which is null at this point.
    resize(kDesignWidthPx, kDesignHeightPx);

    ImageList1 = MakeImageList();
    tvwFolders = new TreeView(this);
    tvwFolders->setObjectName(QStringLiteral("tvwFolders"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    tvwFolders->setFont(font);
    tvwFolders->SetImageList(ImageList1);
    tvwFolders->setGeometry(0, 0, width(), height());

    Form_Load();
}

void frmTreef::Form_Load()
{
    SetUIStrings();
    // Must follow SetUIStrings, so that for Korean the fixed charset replaces the one set there.
    if (gLanguageManager && gLanguageManager->GetLanguageName() == QLatin1String("Korean"))
        tvwFolders->setProperty(kCharsetProperty, kKoreanCharset);
}

void frmTreef::SetUIStrings()
{
    SetFormFonts(this);
    if (gLanguageManager)
        tvwFolders->setProperty(kCharsetProperty, gLanguageManager->GetCharset());
    tvwFolders->viewport()->update();
}

void frmTreef::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tvwFolders->setGeometry(0, 0, width(), height());
}
